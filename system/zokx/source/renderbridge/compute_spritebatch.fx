// Builds six vertices (two triangles) per sprite from a sprite record and
// its placement matrix, in the sprite renderer's batch vertex format
// {position xyzw, texture u v, colour rgba}.
cbuffer BatchParams : register(b0)
{
    uint SpriteCount;
};

// Record: [0] position xyz and the matrix index in w, [1] width and height,
// [2] texture rectangle (left, top, right, bottom), [3] colour; the rest is
// reserved.
struct SpriteRecord
{
    float4 v[11];
};

struct BatchVertex
{
    float f[10];
};

StructuredBuffer<SpriteRecord> Sprites  : register(t0);
StructuredBuffer<float4x4>     Matrices : register(t1);
RWStructuredBuffer<BatchVertex> Vertices : register(u0);

[numthreads(64, 1, 1)]
void CSSpriteBatch3D(uint3 id : SV_DispatchThreadID)
{
    if (id.x >= SpriteCount)
        return;
    SpriteRecord s = Sprites[id.x];
    float4x4 m = Matrices[(uint)s.v[0].w];
    static const float2 corner[6] = {
        float2(-0.5, 0.5), float2(0.5, 0.5), float2(-0.5, -0.5),
        float2(-0.5, -0.5), float2(0.5, 0.5), float2(0.5, -0.5) };
    for (uint k = 0; k < 6; ++k)
    {
        float2 c = corner[k];
        float4 p = mul(float4(s.v[0].xyz + float3(c * s.v[1].xy, 0), 1), m);
        float2 uv = float2(c.x < 0 ? s.v[2].x : s.v[2].z, c.y > 0 ? s.v[2].y : s.v[2].w);
        BatchVertex o;
        o.f[0] = p.x; o.f[1] = p.y; o.f[2] = p.z; o.f[3] = p.w;
        o.f[4] = uv.x; o.f[5] = uv.y;
        o.f[6] = s.v[3].x; o.f[7] = s.v[3].y; o.f[8] = s.v[3].z; o.f[9] = s.v[3].w;
        Vertices[id.x * 6 + k] = o;
    }
}
