// Fallback shader of render-model materials whose shader id is unknown: the
// position transformed by the world-view-projection matrix, shaded with the
// vertex colour (white for meshes without colours), its alpha scaled by the
// model's fade.
cbuffer ModelSampleParams : register(b0)
{
    row_major float4x4 WorldViewProj;
    float4 ModelFade;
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

// The scene's second plane is its mask: red marks what glows. A plain
// surface marks nothing and covers what lay behind it.
struct SceneOut
{
    float4 color : SV_Target0;
    float4 mask  : SV_Target1;
};

SceneOut PS(VsOut i)
{
    SceneOut o;
    o.color = float4(i.color.rgb, i.color.a * ModelFade.x);
    o.mask = float4(0, 0, 0, 1);
    return o;
}
