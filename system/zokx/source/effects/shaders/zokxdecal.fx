// Decal passes of the post-effect pack. A decal is a box-shaped projector in
// the world: for every pixel it covers, the world position is rebuilt from
// the scene depth, mapped into the decal's box ("g_matDecal": a world point
// to the decal texture's u, v and a depth of 0 at the near and 1 at the far
// face) and, when it lies inside, takes the decal texture's colour. The
// decals gather in a work texture (PS_RECT: one screen rectangle per decal;
// VS_VOLUME / PS_VOLUME: the box itself drawn as geometry), which PS_COMPOSITE
// then lays over the scene colour.
//
// Parameters: "g_matInvViewProj" takes (clip x, clip y, depth-buffer value,
// 1) back to the world; "g_matViewProj" takes the world to clip space;
// "textureSize" is the view's size in pixels and "adjust" its origin (xy)
// and the render-to-view scale (zw); "clipNearFar" holds 2nf, f - n, f + n
// of the view and the decal's integer parameter (w): when non-zero, the
// decal lands only on pixels whose mask-plane alpha carries that id;
// "zClip" the largest and smallest depth of the box's corners and, in z, the
// switch of that depth range test; "decalColor" tints a rectangle's decal
// texture (a volume takes its vertices' colour instead).
cbuffer DecalParams : register(b0)
{
    row_major float4x4 transform;
    float2 textureSize;
    float4 color;
    float4 adjust;
    float4 clipNearFar;
    float4 zClip;
    float4 decalColor;
    row_major float4x4 g_matViewProj;
    row_major float4x4 g_matInvViewProj;
    row_major float4x4 g_matDecal;
};

// t0 is the sprite's (or the volume's) own texture: the scene's mask plane
// for the decal passes, the scene colour for the composite.
Texture2D    texScene   : register(t0);
SamplerState samScene   : register(s0);
Texture2D    ps_texZ    : register(t1);
SamplerState samZ       : register(s1);
Texture2D    g_sampler0 : register(t2);
SamplerState samDecal   : register(s2);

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

// The decal volume's vertex: the render bridge's 64-byte polygon vertex
// (position, normal, colour, texture coordinate; world space).
struct VolumeIn
{
    float4 pos    : POSITION;
    float4 normal : NORMAL;
    float4 colour : COLOR0;
    float4 uv     : TEXCOORD0;
};

struct VolumeOut
{
    float4 pos    : SV_Position;
    float4 clip   : TEXCOORD0;
    float4 colour : COLOR0;
};

VolumeOut VS_VOLUME(VolumeIn i)
{
    VolumeOut o;
    o.pos = mul(float4(i.pos.xyz, 1), g_matViewProj);
    o.clip = o.pos;
    o.colour = i.colour;
    return o;
}

// The decal's colour at a pixel whose clip-space x and y are known; alpha 0
// outside the box, outside the depth range or on a pixel of another id.
float4 DecalAt(int2 pixel, float2 ndc, bool depthRange)
{
    float d = ps_texZ.Load(int3(pixel, 0)).r;
    float id = clipNearFar.w;
    float4 world = mul(float4(ndc, d, 1), g_matInvViewProj);
    world /= (abs(world.w) > 1e-20 ? world.w : 1.0);
    float4 p = mul(float4(world.xyz, 1), g_matDecal);
    float3 t = p.xyz / (abs(p.w) > 1e-20 ? p.w : 1.0);
    float inside = step(0.0, t.x) * step(t.x, 1.0) * step(0.0, t.y) * step(t.y, 1.0) * step(0.0, t.z) * step(t.z, 1.0);
    if (depthRange && zClip.z > 0)
        inside *= step(zClip.y, d) * step(d, zClip.x);
    if (id != 0) {
        float mark = texScene.Load(int3(pixel, 0)).a * 255.0;
        inside *= step(abs(mark - id), 0.5);
    }
    float4 c = g_sampler0.Sample(samDecal, t.xy);
    return float4(c.rgb, c.a * inside);
}

// 0x1100003c: a decal over its screen rectangle.
float4 PS_RECT(VsOut i) : SV_Target
{
    float2 viewPixel = i.pos.xy / max(adjust.zw, float2(1e-6, 1e-6)) - adjust.xy;
    float2 uv = viewPixel / max(textureSize, float2(1, 1));
    return DecalAt(int2(i.pos.xy), float2(uv.x * 2 - 1, 1 - uv.y * 2), true) * decalColor;
}

// 0x11000046: a decal drawn as its box.
float4 PS_VOLUME(VolumeOut i) : SV_Target
{
    float2 ndc = i.clip.xy / (abs(i.clip.w) > 1e-20 ? i.clip.w : 1.0);
    float4 c = DecalAt(int2(i.pos.xy), ndc, false);
    return float4(c.rgb * i.colour.rgb, c.a * i.colour.a);
}

// 0x11000040: the gathered decals over the scene colour.
float4 PS_COMPOSITE(VsOut i) : SV_Target
{
    float2 uv = i.texel / max(textureSize, float2(1, 1));
    float4 scene = texScene.Sample(samScene, uv);
    float4 decal = g_sampler0.Sample(samDecal, uv);
    return float4(lerp(scene.rgb, decal.rgb, decal.a), scene.a);
}
