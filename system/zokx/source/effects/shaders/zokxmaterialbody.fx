// Material shader 0xE004: a fighter's body in the colours of its colour
// texture. Each part's texture coordinate picks its colour across the
// texture (the clothes, skin and boots of the colour variation the model's
// pattern shows) and carries down the lift its vertex adds to it; the
// vertex colour (the part's own first colour) gives only its alpha. Lit as
// 0xE001: the first
// directional light of the draw and the ambient colour, the character
// bias, the fog by the distance from the eye, the draw's alpha (the second
// common value) scaling the surface's own.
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

Texture2D    g_textureColour : register(t0);
SamplerState g_samplerColour : register(s0);

struct VsIn
{
    float3 pos    : POSITION;
    float3 normal : NORMAL;
    float4 color  : COLOR0;
    float2 uv     : TEXCOORD0;
};

struct VsOut
{
    float4 pos   : SV_Position;
    float4 light : COLOR0;
    float2 uv    : TEXCOORD0;
    float  fog   : TEXCOORD1;
};

VsOut VS(VsIn i)
{
    VsOut o;
    o.pos = mul(float4(i.pos, 1), g_matWorldViewProj);
    float3 n = i.normal;
    float len = dot(n, n);
    float lit = len > 0.000001 ? saturate(dot(n * rsqrt(len), -g_lightDirection.xyz)) : 0;
    float3 light = g_ambientColor.rgb + g_lightColor[0].rgb * lit;
    o.light = float4(light, i.color.a);
    o.uv = i.uv;
    float eye = length(mul(float4(i.pos, 1), g_matWorldView).xyz);
    float span = max(g_fogParam.y - g_fogParam.x, 0.001);
    o.fog = saturate((eye - g_fogParam.x) / span) * saturate(g_fogParam.z);
    return o;
}

// The scene's second plane is its mask: red marks what glows. A body marks
// nothing and covers what lay behind it.
struct SceneOut
{
    float4 color : SV_Target0;
    float4 mask  : SV_Target1;
};

SceneOut PS(VsOut i)
{
    float4 texel = g_textureColour.Sample(g_samplerColour, float2(i.uv.x, 0.5));
    float3 rgb = saturate(saturate(texel.rgb + i.uv.y) * i.light.rgb + g_characterBias.xyz);
    SceneOut o;
    o.color = float4(lerp(rgb, g_fogColor.rgb, i.fog), texel.a * i.light.a * g_commonParam.y);
    o.mask = float4(0, 0, 0, 1);
    return o;
}
