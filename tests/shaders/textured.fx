// A textured, tinted triangle: a matrix, a float after a float4 and a float3
// sharing that float's register, a texture and a sampler.
cbuffer Scene : register(b0)
{
    float4x4 World;
    float4   Tint;
    float    Scale;
    float3   Offset;
};

Texture2D    Image  : register(t0);
SamplerState Nearest : register(s0);

struct VsIn
{
    float3 pos : POSITION;
    float2 uv  : TEXCOORD0;
};

struct VsOut
{
    float4 pos : SV_Position;
    float2 uv  : TEXCOORD0;
};

VsOut VS(VsIn i)
{
    VsOut o;
    o.pos = mul(float4(i.pos * Scale + Offset, 1), World);
    o.uv = i.uv;
    return o;
}

float4 PS(VsOut i) : SV_Target
{
#ifdef RENDERER_D3D11
    return Image.Sample(Nearest, i.uv) * Tint;
#else
    return float4(1, 0, 1, 1);
#endif
}
