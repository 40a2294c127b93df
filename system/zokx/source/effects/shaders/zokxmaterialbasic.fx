// Material shader 0xE000: a textured, fogged surface, its alpha scaled by
// the draw's (the second common value).
cbuffer Material : register(b0)
{
    float4x4 g_matWorld;
    float4x4 g_matWorldView;
    float4   g_fogColor;
    float4   g_fogParam;
    float4   g_multColor;
    float4   g_commonParam;
};

Texture2D    g_textureBase    : register(t0);
SamplerState g_samplerBase    : register(s0);

struct VsIn
{
    float3 pos : POSITION;
    float2 uv  : TEXCOORD0;
};

struct VsOut
{
    float4 pos : SV_Position;
    float2 uv  : TEXCOORD0;
    float  fog : TEXCOORD1;
};

VsOut VS(VsIn i)
{
    VsOut o;
    float4 world = mul(float4(i.pos, 1), g_matWorld);
    float4 view = mul(world, g_matWorldView);
    o.pos = view;
    o.uv = i.uv;
    // The record's third value is its rate: the most of its colour it mixes in.
    o.fog = saturate((view.z - g_fogParam.x) / max(g_fogParam.y - g_fogParam.x, 0.001)) * saturate(g_fogParam.z);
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
    float4 c = g_textureBase.Sample(g_samplerBase, i.uv) * g_multColor;
    SceneOut o;
    o.color = float4(lerp(c.rgb, g_fogColor.rgb, i.fog), c.a * g_commonParam.y);
    o.mask = float4(0, 0, 0, 1);
    return o;
}
