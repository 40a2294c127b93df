// Material shader 0xE001: a surface lit by one directional light and the
// ambient colour, with the character bias.
cbuffer Material : register(b0)
{
    float4x4 g_matWorld;
    float4x4 g_matWorldView;
    float4   g_lightDirection;
    float4   g_lightColor[4];
    float4   g_ambientColor;
    float4   g_characterBias;
};

struct VsIn
{
    float3 pos    : POSITION;
    float3 normal : NORMAL;
};

struct VsOut
{
    float4 pos   : SV_Position;
    float4 color : COLOR0;
};

VsOut VS(VsIn i)
{
    VsOut o;
    o.pos = mul(mul(float4(i.pos, 1), g_matWorld), g_matWorldView);
    float n = saturate(dot(normalize(i.normal), -g_lightDirection.xyz));
    o.color = float4(g_ambientColor.rgb + g_lightColor[0].rgb * n + g_characterBias.xyz, 1);
    return o;
}

float4 PS(VsOut i) : SV_Target
{
    return i.color;
}
