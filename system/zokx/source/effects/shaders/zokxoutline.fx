// Outline passes of the post-effect pack: the screen-space outline of the 3D
// scene, drawn once a frame between the opaque and the transparent layers.
// The filter first copies the scene colour, its mask plane and its depth into
// three screen-size work textures (the depth through PS_DEPTHCOPY, packed
// into the 8-bit channels of a colour texture), then draws one full-screen
// sprite with PS_OUTLINE or PS_OUTLINEMODE into the scene.
//
// The mask plane says where lines belong: red is the line weight of the
// object drawn there (0: no outline), green its palette index (0..1 over
// the sixteen entries of the 4x4 colour palette). Lines are drawn where the
// depth jumps or where two objects of different palette index meet. A
// palette entry weighs in by its alpha: an empty palette (all zero) leaves
// the outline colour and the scene colours as they are.
cbuffer OutlineParams : register(b0)
{
    row_major float4x4 transform;
    float2 textureSize;
    float4 color;
    float4 outlineColor;
};

// t0 is the sprite's own texture: the scene colour copy for the outline
// passes, the scene depth for the depth copy.
Texture2D    texColor     : register(t0);
SamplerState samColor     : register(s0);
Texture2D    ps_texMask   : register(t1);
SamplerState samMask      : register(s1);
Texture2D    ps_texZ      : register(t2);
SamplerState samZ         : register(s2);
Texture2D    ColorPalette : register(t3);
SamplerState samPalette   : register(s3);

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

float2 Uv(float2 texel)
{
    return float2(textureSize.x > 0 ? texel.x / textureSize.x : texel.x,
                  textureSize.y > 0 ? texel.y / textureSize.y : texel.y);
}

// A depth in 0..1 into three 8-bit channels and back (24 bits kept).
float4 PackDepth(float d)
{
    float3 v = frac(saturate(d) * float3(1.0, 255.0, 65025.0) * (16777215.0 / 16777216.0));
    v.xy -= v.yz / 255.0;
    return float4(v, 1);
}

float UnpackDepth(float3 v)
{
    return dot(v, float3(1.0, 1.0 / 255.0, 1.0 / 65025.0)) * (16777216.0 / 16777215.0);
}

// 0x1100003d: the scene depth into a colour work texture.
float4 PS_DEPTHCOPY(VsOut i) : SV_Target
{
    return PackDepth(texColor.Sample(samColor, Uv(i.texel)).r);
}

// Distance from the eye up to a common factor: for a perspective depth d,
// 1 / (1 - d) grows with the distance, so neighbours compare by ratio
// whatever the near and far planes.
float EyeScale(float d)
{
    return 1.0 / max(1.0 - d, 1e-6);
}

float DepthAt(float2 texel)
{
    return UnpackDepth(ps_texZ.Sample(samZ, Uv(texel)).rgb);
}

float4 MaskAt(float2 texel)
{
    return ps_texMask.Sample(samMask, Uv(texel));
}

// Line strength at a texel: 0 none, 1 full.
float Edge(float2 texel)
{
    float4 m0 = MaskAt(texel);
    float z0 = EyeScale(DepthAt(texel));
    static const float2 kNeighbours[4] = {float2(1, 0), float2(-1, 0), float2(0, 1), float2(0, -1)};
    float edge = 0;
    for (int n = 0; n < 4; ++n) {
        float2 t = texel + kNeighbours[n];
        float4 m = MaskAt(t);
        float z = EyeScale(DepthAt(t));
        // A neighbour farther away by more than a tenth of the distance,
        // or another palette index: a silhouette line on the nearer side.
        float weight = max(m0.r, m.r);
        float jump = step(z0 * 1.1, z) + step(1.0 / 512.0, abs(m.g - m0.g));
        edge = max(edge, saturate(jump) * weight);
    }
    return edge;
}

float4 Palette(float index)
{
    int i = int(saturate(index) * 15.0 + 0.5);
    return ColorPalette.Load(int3(i % 4, i / 4, 0));
}

// The line colour of an object: the outline colour, or its palette entry
// as far as that entry's alpha says.
float3 LineColor(float4 mask)
{
    float4 p = Palette(mask.g);
    return lerp(outlineColor.rgb, p.rgb, p.a);
}

// The outline passes rewrite the scene's colour and give its depth back as
// the copy holds it: the full-screen sprite's own depth would hide every
// layer drawn after them.
struct SceneOut
{
    float4 color : SV_Target;
    float  depth : SV_Depth;
};

// 0x11000012: the scene colour with the lines in the outline colour.
SceneOut PS_OUTLINE(VsOut i)
{
    float4 c = texColor.Sample(samColor, Uv(i.texel));
    float e = Edge(i.texel) * outlineColor.a;
    SceneOut o;
    o.color = float4(lerp(c.rgb, LineColor(MaskAt(i.texel)), e), c.a);
    o.depth = DepthAt(i.texel);
    return o;
}

// 0x1100003e: the palette look: objects with a mask take the flat colour of
// their palette entry, shaded by the scene's brightness; then the lines.
SceneOut PS_OUTLINEMODE(VsOut i)
{
    float4 c = texColor.Sample(samColor, Uv(i.texel));
    float4 m = MaskAt(i.texel);
    float shade = dot(c.rgb, float3(0.299, 0.587, 0.114));
    float4 p = Palette(m.g);
    float3 flat = p.rgb * (0.5 + 0.5 * step(0.35, shade));
    float3 picture = lerp(c.rgb, flat, step(1.0 / 512.0, m.r) * p.a);
    float e = Edge(i.texel) * outlineColor.a;
    SceneOut o;
    o.color = float4(lerp(picture, outlineColor.rgb, e), c.a);
    o.depth = DepthAt(i.texel);
    return o;
}
