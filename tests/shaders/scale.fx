// Scales a structured buffer of float4s into another.
cbuffer Job : register(b0)
{
    uint  Count;
    float Factor;
};

StructuredBuffer<float4>   Input  : register(t0);
RWStructuredBuffer<float4> Output : register(u0);

[numthreads(4, 1, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    if (id.x < Count)
        Output[id.x] = Input[id.x] * Factor;
}
