// Reduced-buffer composite of the post-effect pack: an image drawn at
// reduced resolution (two colour planes and its own depth) laid over the
// full-resolution scene as one screen-aligned sprite. Each scene pixel takes
// the reduced sample among its four nearest whose depth is closest to the
// scene's own depth there, so effects keep sharp edges against nearer
// geometry although they were drawn at a lower resolution.
//
// Parameters: "size" maps a sprite texel onto a reduced texel (xy) ;
// "sizeFullDepth" maps it onto a full-resolution depth texel (scale xy,
// offset zw) and "texSizeFullDepth" is that depth texture's size; "bgcolor"
// tints the result, its alpha is the opacity of the whole layer.
cbuffer ReducedParams : register(b0)
{
    row_major float4x4 transform;
    float2 textureSize;
    float4 color;
    float4 size;
    float4 bgcolor;
    float4 texSizeFullDepth;
    float4 sizeFullDepth;
};

// t0 is the sprite's own texture: the reduced colour plane.
Texture2D    texColor  : register(t0);
SamplerState samColor  : register(s0);
Texture2D    texEffect : register(t1);
SamplerState samEffect : register(s1);
Texture2D    texZ      : register(t2);
SamplerState samZ      : register(s2);
Texture2D    texFullZ  : register(t3);
SamplerState samFullZ  : register(s3);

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

struct Sample
{
    float4 colour;
    float4 effect;
};

// The reduced sample for a sprite texel, matched to the full-resolution
// depth.
Sample Upsample(float2 texel)
{
    float2 reducedSize = max(textureSize, float2(1, 1));
    float2 fullTexel = texel * sizeFullDepth.xy + sizeFullDepth.zw;
    float full = texFullZ.Sample(samFullZ, fullTexel / max(texSizeFullDepth.xy, float2(1, 1))).r;
    // The four reduced texel centres around the point.
    float2 r = texel * size.xy - 0.5;
    float2 base = floor(r) + 0.5;
    float2 best = base;
    float bestGap = 2.0;
    for (int n = 0; n < 4; ++n) {
        float2 c = base + float2(n & 1, n >> 1);
        float gap = abs(texZ.Sample(samZ, c / reducedSize).r - full);
        if (gap < bestGap) {
            bestGap = gap;
            best = c;
        }
    }
    Sample s;
    s.colour = texColor.Sample(samColor, best / reducedSize);
    s.effect = texEffect.Sample(samEffect, best / reducedSize);
    return s;
}

struct CompositeOut
{
    float4 colour : SV_Target0;
    float4 effect : SV_Target1;
};

CompositeOut Composite(Sample s, float alpha)
{
    CompositeOut o;
    o.colour = float4(s.colour.rgb * bgcolor.rgb, alpha * bgcolor.a);
    o.effect = float4(s.effect.rgb, s.effect.a * bgcolor.a);
    return o;
}

// 0x11000015: the reduced image at its own alpha times the layer opacity.
CompositeOut PS_COMPOSITE(VsOut i)
{
    Sample s = Upsample(i.texel);
    return Composite(s, s.colour.a);
}

// 0x11000016: for effects drawn additively into the reduced image (bright
// colour, little alpha): their brightness counts as coverage.
CompositeOut PS_BLEND(VsOut i)
{
    Sample s = Upsample(i.texel);
    float brightness = max(s.colour.r, max(s.colour.g, s.colour.b));
    return Composite(s, max(s.colour.a, saturate(brightness)));
}

struct VariantOut
{
    float4 colour : SV_Target0;
    float4 effect : SV_Target1;
    float  depth  : SV_Depth;
};

// 0x11000017: as 0x11000015 for a sprite that writes depth: the scene keeps
// its own depth.
VariantOut PS_VARIANT(VsOut i)
{
    Sample s = Upsample(i.texel);
    CompositeOut c = Composite(s, s.colour.a);
    VariantOut o;
    o.colour = c.colour;
    o.effect = c.effect;
    float2 fullTexel = i.texel * sizeFullDepth.xy + sizeFullDepth.zw;
    o.depth = texFullZ.Sample(samFullZ, fullTexel / max(texSizeFullDepth.xy, float2(1, 1))).r;
    return o;
}
