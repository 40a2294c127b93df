// The quad that clears rectangles: positions scaled and moved by "transform"
// (row vectors), every pixel "quadColor".
cbuffer perQuadBuffer : register(b5)
{
    float4x4 transform;
    float4 quadColor;
};

float4 VS(float3 position : POSITION) : SV_Position
{
    return mul(float4(position, 1.0), transform);
}

float4 PS(float4 position : SV_Position) : SV_Target
{
    return quadColor;
}
