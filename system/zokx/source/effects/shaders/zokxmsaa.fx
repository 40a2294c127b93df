// Multisample passes of the post-effect pack: screen-aligned sprites the
// size of the scene target that copy between the multisampled scene target
// and its single-sampled copy, pixel for pixel. Plane resolves write one
// plane (colour and mask averaged over the samples, depth the nearest
// sample) into a colour target; scene resolves and the restore write both
// colour planes and the depth.
cbuffer PostParams : register(b0)
{
    row_major float4x4 transform;
    float2 textureSize;
    float4 color;
};

// The multisampled planes; each entry point names its sample count. A
// plane resolve has its one plane (colour, mask or depth) in t0.
Texture2DMS<float4> texColor : register(t0);
Texture2DMS<float4> texMask  : register(t1);
Texture2DMS<float>  texDepth : register(t2);

Texture2D<float4> texResolvedColor : register(t0);
Texture2D<float4> texResolvedMask  : register(t1);
Texture2D<float>  texResolvedDepth : register(t2);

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

struct SceneOut
{
    float4 color : SV_Target0;
    float4 mask  : SV_Target1;
    float  depth : SV_Depth;
};

float4 AverageColor(int2 p, int samples)
{
    float4 sum = 0;
    for (int s = 0; s < samples; ++s) sum += texColor.Load(p, s);
    return sum / samples;
}

float4 AverageMask(int2 p, int samples)
{
    float4 sum = 0;
    for (int s = 0; s < samples; ++s) sum += texMask.Load(p, s);
    return sum / samples;
}

float NearestDepth(int2 p, int samples)
{
    float d = 1.0;
    for (int s = 0; s < samples; ++s) d = min(d, texDepth.Load(p, s));
    return d;
}

// The depth plane alone, in t0.
float NearestPlaneDepth(int2 p, int samples)
{
    float d = 1.0;
    for (int s = 0; s < samples; ++s) d = min(d, texColor.Load(p, s).r);
    return d;
}

float4 DepthColor(float d)
{
    return float4(d, d, d, 1);
}

SceneOut ResolveScene(int2 p, int samples)
{
    SceneOut o;
    o.color = AverageColor(p, samples);
    o.mask = AverageMask(p, samples);
    o.depth = NearestDepth(p, samples);
    return o;
}

// 0x11000050-52 (2, 4, 8 samples): scene colour.
float4 PS_COLOR2(VsOut i) : SV_Target { return AverageColor(int2(i.pos.xy), 2); }
float4 PS_COLOR4(VsOut i) : SV_Target { return AverageColor(int2(i.pos.xy), 4); }
float4 PS_COLOR8(VsOut i) : SV_Target { return AverageColor(int2(i.pos.xy), 8); }

// 0x11000053-55: the mask plane.
float4 PS_MASK2(VsOut i) : SV_Target { return AverageColor(int2(i.pos.xy), 2); }
float4 PS_MASK4(VsOut i) : SV_Target { return AverageColor(int2(i.pos.xy), 4); }
float4 PS_MASK8(VsOut i) : SV_Target { return AverageColor(int2(i.pos.xy), 8); }

// 0x11000056-58: the depth, into the colour channels.
float4 PS_DEPTH2(VsOut i) : SV_Target { return DepthColor(NearestPlaneDepth(int2(i.pos.xy), 2)); }
float4 PS_DEPTH4(VsOut i) : SV_Target { return DepthColor(NearestPlaneDepth(int2(i.pos.xy), 4)); }
float4 PS_DEPTH8(VsOut i) : SV_Target { return DepthColor(NearestPlaneDepth(int2(i.pos.xy), 8)); }

// 0x11000059-5b: the whole scene into the resolved scene target.
SceneOut PS_SCENE2(VsOut i) { return ResolveScene(int2(i.pos.xy), 2); }
SceneOut PS_SCENE4(VsOut i) { return ResolveScene(int2(i.pos.xy), 4); }
SceneOut PS_SCENE8(VsOut i) { return ResolveScene(int2(i.pos.xy), 8); }

// 0x1100005d: the resolved scene back into every sample of the scene target.
SceneOut PS_RESTORE(VsOut i)
{
    int3 p = int3(i.pos.xy, 0);
    SceneOut o;
    o.color = texResolvedColor.Load(p);
    o.mask = texResolvedMask.Load(p);
    o.depth = texResolvedDepth.Load(p);
    return o;
}
