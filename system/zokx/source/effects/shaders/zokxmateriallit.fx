// Material shader 0xE001: a surface in its vertex colours, lit by the first
// directional light of the draw and the ambient colour, with the character
// bias. The light direction comes turned into the object's space, so the
// normal is used as the mesh (or its skinning) gives it. The fog record
// mixes its colour in by the distance from the eye: none before its start,
// its rate (the third value) from its end on. The draw's alpha (the second
// common value) scales the surface's own.
cbuffer Material : register(b0)
{
    row_major float4x4 g_matWorldViewProj;
    float4   g_lightDirection;
    float4   g_lightColor[4];
    float4   g_ambientColor;
    float4   g_characterBias;
    float4x4 g_matWorldView;
    float4   g_fogColor;
    float4   g_fogParam;
    float4   g_commonParam;
};

struct VsIn
{
    float3 pos    : POSITION;
    float3 normal : NORMAL;
    float4 color  : COLOR0;
};

struct VsOut
{
    float4 pos   : SV_Position;
    float4 color : COLOR0;
    float  fog   : TEXCOORD0;
};

VsOut VS(VsIn i)
{
    VsOut o;
    o.pos = mul(float4(i.pos, 1), g_matWorldViewProj);
    float3 n = i.normal;
    float len = dot(n, n);
    float lit = len > 0.000001 ? saturate(dot(n * rsqrt(len), -g_lightDirection.xyz)) : 0;
    float3 light = g_ambientColor.rgb + g_lightColor[0].rgb * lit;
    o.color = float4(saturate(i.color.rgb * light + g_characterBias.xyz), i.color.a);
    float eye = length(mul(float4(i.pos, 1), g_matWorldView).xyz);
    float span = max(g_fogParam.y - g_fogParam.x, 0.001);
    o.fog = saturate((eye - g_fogParam.x) / span) * saturate(g_fogParam.z);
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
    o.color = float4(lerp(i.color.rgb, g_fogColor.rgb, i.fog), i.color.a * g_commonParam.y);
    o.mask = float4(0, 0, 0, 1);
    return o;
}
