// Sprites of the render bridge: textured quads, polygons and camera-facing
// parts. Every vertex is transformed by the sprite's matrix; texture
// coordinates arrive in texels and are divided by the texture's size.
cbuffer SpriteParams : register(b0)
{
    row_major float4x4 SpriteMatrix;
    float2             TextureSize;
    float4             SpriteColor;
    float              AlphaRef;   // pixels at or below this alpha are dropped
};

Texture2D    SpriteTexture : register(t0);
SamplerState SpriteSampler : register(s0);

struct QuadIn
{
    float2 pos : POSITION;
    float2 uv  : TEXCOORD0;
};

struct PolyIn
{
    float3 pos   : POSITION;
    float2 uv    : TEXCOORD0;
    float4 color : COLOR0;
};

struct PartIn
{
    float2 pos   : POSITION;
    float2 uv    : TEXCOORD0;
    float4 color : COLOR0;
};

struct BatchIn
{
    float4 pos   : POSITION;
    float2 uv    : TEXCOORD0;
    float4 color : COLOR0;
};

struct VsOut
{
    float4 pos   : SV_Position;
    float2 uv    : TEXCOORD0;
    float4 color : COLOR0;
};

float2 Normalised(float2 texels)
{
    return float2(TextureSize.x > 0 ? texels.x / TextureSize.x : texels.x,
                  TextureSize.y > 0 ? texels.y / TextureSize.y : texels.y);
}

VsOut VS_2D(QuadIn i)
{
    VsOut o;
    o.pos = mul(float4(i.pos, 0, 1), SpriteMatrix);
    o.uv = Normalised(i.uv);
    o.color = SpriteColor;
    return o;
}

VsOut VS_POLY(PolyIn i)
{
    VsOut o;
    o.pos = mul(float4(i.pos, 1), SpriteMatrix);
    o.uv = Normalised(i.uv);
    o.color = i.color * SpriteColor;
    return o;
}

VsOut VS_PART(PartIn i)
{
    VsOut o;
    o.pos = mul(float4(i.pos, 0, 1), SpriteMatrix);
    o.uv = Normalised(i.uv);
    o.color = i.color * SpriteColor;
    return o;
}

VsOut VS_BATCH(BatchIn i)
{
    VsOut o;
    o.pos = mul(i.pos, SpriteMatrix);
    o.uv = Normalised(i.uv);
    o.color = i.color * SpriteColor;
    return o;
}

// The scene's second plane is its mask: red marks what glows. Sprites in
// the scene are effects (sparks, particles, billboards) and glow where they
// cover; on a target of one plane the mask goes nowhere.
struct SpriteOut
{
    float4 color : SV_Target0;
    float4 mask  : SV_Target1;
};

SpriteOut PS(VsOut i)
{
    float4 c = SpriteTexture.Sample(SpriteSampler, i.uv) * i.color;
    if (c.a <= AlphaRef)
        discard;
    SpriteOut o;
    o.color = c;
    o.mask = float4(1, 0, 0, c.a);
    return o;
}
