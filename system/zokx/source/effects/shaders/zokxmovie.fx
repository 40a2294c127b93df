// The movie picture: a screen-aligned sprite over the whole target whose
// pixels come from the movie's three planes (Y at the full size, U and V at
// half width and half height, one byte a texel in the alpha channel),
// turned from full-range BT.601 YUV to RGB. "g_ScreenToUV" holds 1 / width
// and 1 / height of the target (then width and height): a pixel's position
// in the target gives its place in the planes, whatever the sprite's
// texture.
cbuffer MovieParams : register(b0)
{
    row_major float4x4 transform;
    float2 textureSize;
    float4 color;
    float4 g_ScreenToUV;
};

Texture2D    texY : register(t1);
SamplerState samY : register(s1);
Texture2D    texU : register(t2);
SamplerState samU : register(s2);
Texture2D    texV : register(t3);
SamplerState samV : register(s3);

struct VsIn
{
    float2 pos : POSITION;
    float2 uv  : TEXCOORD0;
};

struct VsOut
{
    float4 pos   : SV_Position;
    float2 texel : TEXCOORD0;
};

VsOut VS(VsIn i)
{
    VsOut o;
    o.pos = mul(float4(i.pos, 0, 1), transform);
    o.texel = i.uv;
    return o;
}

// 0x11000036
float4 PS_MOVIE(VsOut i) : SV_Target
{
    float2 uv = i.pos.xy * g_ScreenToUV.xy;
    float y = texY.Sample(samY, uv).a;
    float u = texU.Sample(samU, uv).a - 0.5;
    float v = texV.Sample(samV, uv).a - 0.5;
    float3 rgb = float3(y + 1.402 * v, y - 0.344136 * u - 0.714136 * v, y + 1.772 * u);
    return float4(saturate(rgb), 1.0);
}
