// Material shader 0xE002: a cel-shaded character with its shadow map, its
// alpha scaled by the draw's (the second common value).
cbuffer Material : register(b0)
{
    float4x4 g_matWorld;
    float4x4 g_matWorldView;
    float4   g_celShadeParam;
    float4   g_isCharacter;
    float4   g_shadowColor;
    float4   g_commonParam;
};

Texture2D    g_samplerShadow  : register(t0);
SamplerState g_samplerShadowState : register(s0);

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
    o.pos = mul(mul(float4(i.pos, 1), g_matWorld), g_matWorldView);
    o.uv = i.uv;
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
    float s = g_samplerShadow.Sample(g_samplerShadowState, i.uv).r;
    float band = step(g_celShadeParam.x, s);
    SceneOut o;
    o.color = lerp(g_shadowColor, float4(1, 1, 1, 1), band) * max(g_isCharacter.x, 1);
    o.color.a *= g_commonParam.y;
    o.mask = float4(0, 0, 0, 1);
    return o;
}
