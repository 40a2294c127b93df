// Fallback shader of render-model materials whose shader id is unknown: the
// position transformed by the world-view-projection matrix, shaded with the
// vertex colour (white for meshes without colours).
cbuffer ModelSampleParams : register(b0)
{
    row_major float4x4 WorldViewProj;
};

struct VsIn
{
    float3 pos   : POSITION;
    float4 color : COLOR0;
};

struct VsOut
{
    float4 pos   : SV_Position;
    float4 color : COLOR0;
};

VsOut VS(VsIn i)
{
    VsOut o;
    o.pos = mul(float4(i.pos, 1), WorldViewProj);
    o.color = i.color;
    return o;
}

float4 PS(VsOut i) : SV_Target
{
    return i.color;
}
