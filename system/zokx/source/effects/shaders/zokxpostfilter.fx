// Post filter shaders: the passes of the post filter stack (glare, depth of
// field and soft focus, motion blur and the velocity passes, sun shafts,
// radial blur, colour mask and conversion, step conversion,
// brightness/contrast and anti-aliasing). Each is a screen-aligned sprite
// of the render bridge; the bridge sets "transform", "textureSize" (of the
// sprite's texture, t0) and "color"; each pass sets its own parameters by
// name just before its sprite. Texture coordinates arrive in texels of the
// drawn rectangle; "size" parameters map them onto a source rectangle:
// source texel = texel * size.xy + size.zw.
cbuffer PostFilterParams : register(b0)
{
    row_major float4x4 transform;
    float2 textureSize;
    float4 color;
    float4 size;
    float4 size0;
    float4 size1;
    float4 size2;
    float4 size3;
    float4 param;
    float4 param2;
    float4 glareArea;
    float4 dofParam;
    float4 clip_PS3MERGEABLE;
    float4 zrange;
    float4 sizeBlurred;
    float4 texSizeBlurred;
    float4 sizeBlurCoeff;
    float4 texSizeBlurCoeff;
    float4 softFocusParam;
    float4 center;
    float4 direction;
    float4 sunshaftsParam;
    float4 sunProjPos;
    float4 sunColor;
    float4 offset;
    float4 viewport;
    float4 renderSize;
    float4 g_ScreenToUV;
    float4 color1;
    float4 color2;
    row_major float4x4 invViewProjMatrix;
    row_major float4x4 viewProjMatrixPrev;
};

// t0 is the sprite's own texture; the others are bound by name.
Texture2D    texColor        : register(t0);
SamplerState samColor        : register(s0);
Texture2D    tex1            : register(t1);
SamplerState samTex1         : register(s1);
Texture2D    tex2            : register(t2);
SamplerState samTex2         : register(s2);
Texture2D    tex3            : register(t3);
SamplerState samTex3         : register(s3);
Texture2D    texVelocity     : register(t4);
SamplerState samVelocity     : register(s4);
Texture2D    texColorBlurred : register(t5);
SamplerState samBlurred      : register(s5);
Texture2D    texZ            : register(t6);
SamplerState samZ            : register(s6);
Texture2D    texBlurCoeff    : register(t7);
SamplerState samBlurCoeff    : register(s7);
Texture2D    texBlend        : register(t8);
SamplerState samBlend        : register(s8);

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

static const float3 kLuma = float3(0.299, 0.587, 0.114);

// Texels of the sprite's texture to its coordinates.
float2 Uv(float2 texel)
{
    return float2(textureSize.x > 0 ? texel.x / textureSize.x : texel.x,
                  textureSize.y > 0 ? texel.y / textureSize.y : texel.y);
}

float2 Map(float2 texel, float4 rect)
{
    return texel * rect.xy + rect.zw;
}

float4 Source(float2 texel)
{
    return texColor.Sample(samColor, Uv(texel));
}

// A depth-buffer value to the distance from the eye, through the depth
// range (zrange) and the near and far planes (clip_PS3MERGEABLE).
float ViewDepth(float d)
{
    float ndc = d * zrange.x + zrange.y * zrange.x * 0.5;
    return clip_PS3MERGEABLE.x / max(clip_PS3MERGEABLE.z - ndc * clip_PS3MERGEABLE.y, 1e-6);
}

// How far out of focus a distance is (0 sharp, 1 fully blurred): the focus
// distance dofParam.x, the sharp range dofParam.y, the strength dofParam.w.
float CircleOfConfusion(float z)
{
    return saturate(abs(z - dofParam.x) / max(dofParam.y, 1e-3)) * dofParam.w;
}

// ---- glare ----

// 0x11000000: the bright parts of the quarter-size scene (size), raised by
// the quarter-size mask plane (glareArea): threshold param.x, mask gain
// param.y, scale param.w.
float4 PS_BRIGHT(VsOut i) : SV_Target
{
    float4 c = Source(Map(i.texel, size));
    float mask = Source(Map(i.texel, glareArea)).r;
    float lum = dot(c.rgb, kLuma);
    float bright = saturate((lum - param.x) / max(1.0 - param.x, 1e-3));
    return float4(c.rgb * (bright + mask * param.y) * param.w, 1);
}

// 0x11000002: the four blurred levels added with the weights of param.
float4 PS_LEVELS(VsOut i) : SV_Target
{
    float3 sum = Source(Map(i.texel, size0)).rgb * param.x;
    sum += tex1.Sample(samTex1, Uv(Map(i.texel, size1))).rgb * param.y;
    sum += tex2.Sample(samTex2, Uv(Map(i.texel, size2))).rgb * param.z;
    sum += tex3.Sample(samTex3, Uv(Map(i.texel, size3))).rgb * param.w;
    return float4(sum, 1);
}

// 0x11000005: the picture (size0) with the glare of the atlas's cell 0
// (size1) added.
float4 PS_GLARECOMP(VsOut i) : SV_Target
{
    float4 c = Source(Map(i.texel, size0));
    float3 glare = tex1.Sample(samTex1, Uv(Map(i.texel, size1))).rgb;
    return float4(c.rgb + glare, c.a);
}

// ---- motion blur and velocity ----

// 0x1100000c: eight taps of the scene (size0) back along the pixel's
// velocity (size1; (0.5, 0.5) is no motion, a full unit a whole screen).
float4 PS_MOTIONBLUR(VsOut i) : SV_Target
{
    float2 uv = Uv(Map(i.texel, size0));
    float2 v = (texVelocity.Sample(samVelocity, Uv(Map(i.texel, size1))).rg - 0.5) * 0.25;
    float4 sum = 0;
    for (int n = 0; n < 8; ++n)
        sum += texColor.Sample(samColor, uv - v * (n / 7.0));
    return sum / 8;
}

// 0x1100000d: the screen motion of a pixel that only the camera moved: its
// position rebuilt from the scene depth with the inverse view projection,
// projected with last frame's matrices.
float4 PS_CAMVELOCITY(VsOut i) : SV_Target
{
    float d = Source(Map(i.texel, size)).r;
    float2 ndc = float2(i.texel.x / max(viewport.x, 1) * 2 - 1, 1 - i.texel.y / max(viewport.y, 1) * 2);
    float4 world = mul(float4(ndc, d, 1), invViewProjMatrix);
    world /= world.w;
    float4 prev = mul(world, viewProjMatrixPrev);
    float2 prevNdc = prev.xy / max(abs(prev.w), 1e-6) * sign(prev.w);
    float2 v = (ndc - prevNdc) * float2(0.5, -0.5);
    return float4(saturate(v * 4 + 0.5), 1, 1);
}

struct DepthOut
{
    float4 color : SV_Target0;
    float  depth : SV_Depth;
};

// 0x1100005c: the scene depth written as the target's depth.
DepthOut PS_VELOCITYDEPTH(VsOut i)
{
    DepthOut o;
    o.color = float4(0.5, 0.5, 1, 1);
    o.depth = Source(i.texel).r;
    return o;
}

// ---- depth of field and soft focus ----

float4 Sharp(VsOut i)
{
    return Source(Map(i.texel, size));
}

float4 Blurred(VsOut i)
{
    float2 t = Map(i.texel, sizeBlurred) / max(texSizeBlurred.xy, float2(1, 1));
    return texColorBlurred.Sample(samBlurred, t);
}

float DepthWeight(VsOut i)
{
    float d = texZ.Sample(samZ, Uv(Map(i.texel, size))).r;
    return CircleOfConfusion(ViewDepth(d));
}

float CoefficientWeight(VsOut i)
{
    float2 t = Map(i.texel, sizeBlurCoeff) / max(texSizeBlurCoeff.xy, float2(1, 1));
    return max(texBlurCoeff.Sample(samBlurCoeff, t).r, DepthWeight(i));
}

// Screen blend of the blurred picture over the sharp one by the strength.
float4 SoftFocus(float4 sharp, float4 blurred)
{
    float3 screen = 1 - (1 - sharp.rgb) * (1 - blurred.rgb);
    return float4(lerp(sharp.rgb, screen, saturate(softFocusParam.x)), sharp.a);
}

// 0x1100001a: the blur weight of the depth, into the atlas.
float4 PS_DOFCOEFF(VsOut i) : SV_Target
{
    float w = CircleOfConfusion(ViewDepth(Source(Map(i.texel, size)).r));
    return float4(w, w, w, 1);
}

// 0x11000018: sharp and blurred mixed by depth alone.
float4 PS_DOFSKIP(VsOut i) : SV_Target
{
    float4 s = Sharp(i);
    return float4(lerp(s.rgb, Blurred(i).rgb, DepthWeight(i)), s.a);
}

// 0x11000019: mixed by the blurred weights of the coefficient pass.
float4 PS_DOF(VsOut i) : SV_Target
{
    float4 s = Sharp(i);
    return float4(lerp(s.rgb, Blurred(i).rgb, CoefficientWeight(i)), s.a);
}

// 0x1100001b: soft focus alone.
float4 PS_SOFTFOCUS(VsOut i) : SV_Target
{
    return SoftFocus(Sharp(i), Blurred(i));
}

// 0x1100001c: depth of field by depth, then soft focus.
float4 PS_SOFTDOFSKIP(VsOut i) : SV_Target
{
    float4 s = Sharp(i), b = Blurred(i);
    return SoftFocus(float4(lerp(s.rgb, b.rgb, DepthWeight(i)), s.a), b);
}

// 0x1100001d: depth of field by the coefficients, then soft focus.
float4 PS_SOFTDOF(VsOut i) : SV_Target
{
    float4 s = Sharp(i), b = Blurred(i);
    return SoftFocus(float4(lerp(s.rgb, b.rgb, CoefficientWeight(i)), s.a), b);
}

// ---- sun shafts and radial blur ----

// 0x1100002e: the far parts of the scene (by depth, between sunshaftsParam.z
// and .y) in the sun's colour, fading with the distance from the sun's
// screen position (sunProjPos.xy, aspect sunProjPos.w); intensity .w.
float4 PS_SUNMASK(VsOut i) : SV_Target
{
    float2 uv = Uv(i.texel);
    float z = ViewDepth(texColor.Sample(samColor, uv).r);
    float sky = saturate((z - sunshaftsParam.z) / max(sunshaftsParam.y - sunshaftsParam.z, 1e-3));
    float2 d = (uv - sunProjPos.xy) * float2(sunProjPos.w, 1);
    float fall = saturate(1 - length(d));
    float a = sky * fall * sunshaftsParam.w;
    return float4(sunColor.rgb * a, a * sunColor.a);
}

// 0x1100001e: eight taps towards the centre (center.xy, in the cell's
// 0..1 space; center.zw the cell's share of the texture), each param.x of
// the distance further.
float4 PS_RADIAL(VsOut i) : SV_Target
{
    float2 cell = max(center.zw * textureSize, float2(1, 1));
    float2 p = (Map(i.texel, size) - size.zw) / cell;
    float4 sum = 0;
    for (int n = 0; n < 8; ++n)
    {
        float2 q = saturate(p + (p - center.xy) * param.x * n);
        sum += texColor.Sample(samColor, Uv(size.zw + q * cell));
    }
    return sum / 8;
}

// 0x1100001f: one-sided directional blur along direction.xy, direction.zw
// the step in coordinates.
float4 PS_DIRECTIONAL1(VsOut i) : SV_Target
{
    float2 uv = Uv(Map(i.texel, size));
    float2 dir = normalize(direction.xy + float2(1e-6, 0)) * direction.zw * 16;
    float4 sum = 0;
    for (int n = 0; n < 8; ++n)
        sum += texColor.Sample(samColor, uv + dir * n);
    return sum / 8;
}

// 0x11000020: the same blur on both sides.
float4 PS_DIRECTIONAL2(VsOut i) : SV_Target
{
    float2 uv = Uv(Map(i.texel, size));
    float2 dir = normalize(direction.xy + float2(1e-6, 0)) * direction.zw * 16;
    float4 sum = 0;
    for (int n = -4; n < 4; ++n)
        sum += texColor.Sample(samColor, uv + dir * (n + 0.5));
    return sum / 8;
}

// 0x11000021: four taps of the scene per half-size pixel.
float4 PS_HALFCOPY(VsOut i) : SV_Target
{
    float4 sum = Source(i.texel + float2(-0.5, -0.5));
    sum += Source(i.texel + float2(0.5, -0.5));
    sum += Source(i.texel + float2(-0.5, 0.5));
    sum += Source(i.texel + float2(0.5, 0.5));
    return sum * 0.25;
}

// 0x11000029: the sun shafts of the blur texture's cell (offset, scale
// size.zw) laid over the scene copy by a screen blend.
float4 PS_SUNCOMP(VsOut i) : SV_Target
{
    float4 c = Source(i.texel);
    float4 s = texBlend.Sample(samBlend, i.texel / max(size.zw, float2(1, 1)) + offset.xy);
    return float4(1 - (1 - c.rgb) * (1 - s.rgb), c.a);
}

// ---- colour passes (alpha of the sprite's colour = strength) ----

float4 Scene(VsOut i)
{
    return Source(i.texel);
}

// 0x11000022: greyscale.
float4 PS_CC0(VsOut i) : SV_Target
{
    float l = dot(Scene(i).rgb, kLuma);
    return float4(l, l, l, color.a);
}

// 0x11000023: sepia.
float4 PS_CC1(VsOut i) : SV_Target
{
    float l = dot(Scene(i).rgb, kLuma);
    return float4(saturate(l * float3(1.07, 0.74, 0.43)), color.a);
}

// 0x11000024: negative.
float4 PS_CC2(VsOut i) : SV_Target
{
    return float4(1 - Scene(i).rgb, color.a);
}

// 0x11000025: saturation changed by param.x, brightness raised by param.y.
float4 PS_CC3(VsOut i) : SV_Target
{
    float3 c = Scene(i).rgb;
    float l = dot(c, kLuma);
    return float4(saturate(lerp(float3(l, l, l), c, 1 + param.x) + param.y), color.a);
}

// 0x11000038: a cold monochrome, contrast param.x, brightness param.y.
float4 PS_CC4(VsOut i) : SV_Target
{
    float l = dot(Scene(i).rgb, kLuma);
    l = saturate((l - 0.5) * (1 - param.x) + 0.5 + param.y);
    return float4(l * float3(0.85, 0.95, 1.1), color.a);
}

// 0x11000035: the colours near param2.rgb kept, the rest grey; param.x the
// distance kept, param.y the feather.
float4 PS_CMASK(VsOut i) : SV_Target
{
    float3 c = Scene(i).rgb;
    float l = dot(c, kLuma);
    float keep = 1 - saturate((distance(c, param2.rgb) - param.x) / max(param.y, 1e-3));
    return float4(lerp(float3(l, l, l), c, keep), color.a);
}

// 0x11000033: two colours by brightness: color1 below the threshold
// param.x, color2 above, param.y the soft edge; each colour's alpha its
// share.
float4 PS_STEP(VsOut i) : SV_Target
{
    float l = dot(Scene(i).rgb, kLuma);
    float t = saturate((l - param.x) / max(param.y, 1e-3) + 0.5);
    float4 c = lerp(color1, color2, t);
    return float4(c.rgb, c.a * color.a);
}

// 0x11000034: brightness param.x and contrast param.y.
float4 PS_BC(VsOut i) : SV_Target
{
    float3 c = Scene(i).rgb;
    return float4(saturate((c - 0.5) * param.y + 0.5 + param.x), color.a);
}

// ---- anti-aliasing ----

// Luma-edge smoothing: the neighbours along the edge across the strongest
// contrast are mixed in.
float4 Smooth(VsOut i, float reach)
{
    float2 t = Map(i.texel, size0);
    float4 c = Source(t);
    float n = dot(Source(t + float2(0, -1)).rgb, kLuma);
    float s = dot(Source(t + float2(0, 1)).rgb, kLuma);
    float w = dot(Source(t + float2(-1, 0)).rgb, kLuma);
    float e = dot(Source(t + float2(1, 0)).rgb, kLuma);
    float m = dot(c.rgb, kLuma);
    float contrast = max(max(n, s), max(max(w, e), m)) - min(min(n, s), min(min(w, e), m));
    if (contrast < 0.08)
        return c;
    float2 along = abs(n - s) > abs(w - e) ? float2(reach, 0) : float2(0, reach);
    float4 blend = (Source(t + along) + Source(t - along)) * 0.5;
    return float4(lerp(c.rgb, blend.rgb, 0.5), c.a);
}

// 0x11000032: the standard smoothing.
float4 PS_AA1(VsOut i) : SV_Target
{
    return Smooth(i, 1.0);
}

// 0x11000030: a wider reach.
float4 PS_AA2(VsOut i) : SV_Target
{
    return Smooth(i, 1.5);
}
