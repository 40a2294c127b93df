// Post-effect shaders: screen-aligned sprites of the render bridge drawn with
// a shader of the post-effect pack. The bridge sets the sprite's matrix,
// texture size and colour ("transform", "textureSize", "color"); every pass
// sets its own parameters by name just before its sprite. Texture
// coordinates arrive in texels of the drawn rectangle.
cbuffer PostParams : register(b0)
{
    row_major float4x4 transform;
    float2 textureSize;
    float4 color;
    // Copies and blurs: destination to source scale (xy), source origin (zw),
    // in source pixels. Radial filter: width, height and the aspect scale.
    float4 size;
    float4 param;
    float4 blur;
    float4 clear_color;
    float4 scale;
    float4 uvCenterAndInvLengthAndInvThreshold;
    float4 sizeAndDirection;
    float4 uvOriginAndInvLengthAndInvThreshold;
    float4 colorCenter;
    float4 colorInner;
    float4 colorOuter;
    float4 noiseColor;
    float4 patternColor;
    float4 resolution;
};

Texture2D    texSource  : register(t0);
SamplerState samSource  : register(s0);
Texture2D    texNoise   : register(t1);
SamplerState samNoise   : register(s1);
Texture2D    texPattern : register(t2);
SamplerState samPattern : register(s2);
Texture2D    texID      : register(t3);
SamplerState samID      : register(s3);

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

// A source pixel position to the source texture's coordinates.
float2 SourceUv(float2 sourceTexel)
{
    return float2(textureSize.x > 0 ? sourceTexel.x / textureSize.x : sourceTexel.x,
                  textureSize.y > 0 ? sourceTexel.y / textureSize.y : sourceTexel.y);
}

float2 SourceTexel(float2 texel)
{
    return texel * size.xy + size.zw;
}

// 0x11000014: plain copy of the source rectangle. The source's first
// channel also goes to the depth: with the colour writes off this copies a
// depth texture into the bound target's depth (the velocity and refraction
// passes copy the scene depth so).
struct CopyOut
{
    float4 color : SV_Target;
    float  depth : SV_Depth;
};

CopyOut PS_COPY(VsOut i)
{
    float4 c = texSource.Sample(samSource, SourceUv(SourceTexel(i.texel)));
    CopyOut o;
    o.color = c * color;
    o.depth = saturate(c.r);
    return o;
}

// 0x11000007: the colour as it is.
float4 PS_FILL(VsOut i) : SV_Target
{
    return clear_color;
}

// 0x11000004: four taps over the source footprint of the destination pixel,
// weighted by param.x.
float4 PS_DOWNSAMPLE(VsOut i) : SV_Target
{
    float2 centre = SourceTexel(i.texel);
    float2 quarter = size.xy * 0.25;
    float4 sum = texSource.Sample(samSource, SourceUv(centre + float2(-quarter.x, -quarter.y)));
    sum += texSource.Sample(samSource, SourceUv(centre + float2(quarter.x, -quarter.y)));
    sum += texSource.Sample(samSource, SourceUv(centre + float2(-quarter.x, quarter.y)));
    sum += texSource.Sample(samSource, SourceUv(centre + float2(quarter.x, quarter.y)));
    return sum * 0.25 * param.x;
}

// 0x1100000a: a five-tap Gaussian along the blur step (source pixels).
float4 PS_BLUR(VsOut i) : SV_Target
{
    float2 centre = SourceTexel(i.texel);
    float4 sum = texSource.Sample(samSource, SourceUv(centre)) * 0.375;
    sum += texSource.Sample(samSource, SourceUv(centre + blur.xy)) * 0.25;
    sum += texSource.Sample(samSource, SourceUv(centre - blur.xy)) * 0.25;
    sum += texSource.Sample(samSource, SourceUv(centre + 2 * blur.xy)) * 0.0625;
    sum += texSource.Sample(samSource, SourceUv(centre - 2 * blur.xy)) * 0.0625;
    return sum;
}

// 0x11000001: a glare streak, four taps along the direction with decaying
// weights.
float4 PS_GLARE(VsOut i) : SV_Target
{
    float2 centre = SourceTexel(i.texel);
    float4 sum = 0;
    float weight = 0.5;
    for (int n = 0; n < 4; ++n)
    {
        sum += texSource.Sample(samSource, SourceUv(centre + blur.xy * n)) * weight;
        weight *= 0.5;
    }
    return sum / 0.9375;
}

// The three-colour ramp of the gradient filters: centre to inner colour up
// to the threshold, inner to outer colour beyond it.
float4 Ramp(float d)
{
    float t = scale.z;
    if (d < t)
        return lerp(colorCenter, colorInner, saturate(d * uvCenterAndInvLengthAndInvThreshold.w));
    return lerp(colorInner, colorOuter, saturate((d - t) * scale.w));
}

// 0x11000026: radial colour filter; the distance from the centre runs 0 to 1
// at the farthest screen corner.
float4 PS_RADIAL(VsOut i) : SV_Target
{
    float2 uv = i.texel / size.xy;
    float d = length(uv * scale.xy - uvCenterAndInvLengthAndInvThreshold.xy) * uvCenterAndInvLengthAndInvThreshold.z;
    return Ramp(saturate(d)) * color;
}

// 0x11000027: linear colour filter along the direction from the origin
// corner.
float4 PS_LINEAR(VsOut i) : SV_Target
{
    float2 uv = i.texel / sizeAndDirection.xy;
    float2 direction = normalize(sizeAndDirection.zw + float2(1e-6, 0));
    float d = abs(dot((uv - uvOriginAndInvLengthAndInvThreshold.xy) * scale.xy, direction)) *
              uvOriginAndInvLengthAndInvThreshold.z;
    float t = scale.z;
    float4 c = d < t ? lerp(colorCenter, colorInner, saturate(d * uvOriginAndInvLengthAndInvThreshold.w))
                     : lerp(colorInner, colorOuter, saturate((d - t) * scale.w));
    return c * color;
}

float Hash(float2 cell)
{
    return frac(sin(dot(cell, float2(12.9898, 78.233))) * 43758.5453);
}

// 0x11000028: blocky noise, eight pixels a cell, tinted by the noise colour
// and the noise texture.
float4 PS_NOISE(VsOut i) : SV_Target
{
    float2 uv = i.texel / max(resolution.xy * 8, float2(1, 1));
    float n = Hash(floor(uv * resolution.xy));
    float4 grain = texNoise.Sample(samNoise, uv);
    return float4(noiseColor.rgb * n * max(grain.r, 0.5), noiseColor.a);
}

// 0x1100002a: the pattern texture tiled over the screen where the scene's
// mask plane is set.
float4 PS_PATTERN(VsOut i) : SV_Target
{
    float2 uv = i.texel / max(resolution.xy, float2(1, 1));
    float4 p = texPattern.Sample(samPattern, i.texel / 64.0);
    float mask = texID.Sample(samID, uv).r;
    return float4(patternColor.rgb * p.rgb, patternColor.a * p.a * mask);
}
