// Material shader 0xE003: a flat picture of the user interface (lettering,
// name plates): its texture times the vertex colour, straight alpha for the
// material's blend, neither lit nor fogged.
cbuffer Material : register(b0)
{
    row_major float4x4 g_matWorldViewProj;
};

Texture2D    g_texturePicture : register(t0);
SamplerState g_samplerPicture : register(s0);

struct VsIn
{
    float3 pos   : POSITION;
    float4 color : COLOR0;
    float2 uv    : TEXCOORD0;
};

struct VsOut
{
    float4 pos   : SV_Position;
    float4 color : COLOR0;
    float2 uv    : TEXCOORD0;
};

VsOut VS(VsIn i)
{
    VsOut o;
    o.pos = mul(float4(i.pos, 1), g_matWorldViewProj);
    o.color = i.color;
    o.uv = i.uv;
    return o;
}

// The scene's second plane is its mask: red marks what glows. A picture
// marks nothing.
struct SceneOut
{
    float4 color : SV_Target0;
    float4 mask  : SV_Target1;
};

SceneOut PS(VsOut i)
{
    SceneOut o;
    o.color = g_texturePicture.Sample(g_samplerPicture, i.uv) * i.color;
    o.mask = float4(0, 0, 0, o.color.a);
    return o;
}
