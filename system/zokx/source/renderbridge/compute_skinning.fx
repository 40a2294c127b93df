// Skins the vertices of one mesh with up to four weighted bone matrices per
// vertex, one thread per vertex in groups of 16.
//
// Source and destination hold interleaved vertices of one layout (the stride
// and vertex count are in VertexInfo). The elements to skin are named by
// their byte offsets inside the vertex: 12-byte (float3) elements in
// Offsets12, 16-byte (float4) elements in Offsets16. The element at offset 0
// (the position) moves as a point; the others turn as directions (a float4
// keeps its w). Every other byte of the vertex is copied unchanged. A vertex
// whose weights are all zero keeps its source values. Bone indices at or past
// the number of bones in the buffer are not read.
//
// Bone matrices are row-major with row vectors: p' = p.x*r0 + p.y*r1 +
// p.z*r2 + r3.
//
// The "EX" entry points take the destination's byte offset from
// DestinationParams; "_Once" entry points skin exactly one element of each
// kind they handle and read no CountParams. The entry points without "EX"
// run the same code.

cbuffer DestinationParams : register(b0)
{
    uint DestinationOffset;
};

cbuffer CountParams : register(b1)
{
    uint Count12;
    uint Count16;
};

struct Bone
{
    float4 r[4];
};

struct VertexWeights
{
    float4 w;
    uint4 i;
};

ByteAddressBuffer               Source     : register(t0);
StructuredBuffer<Bone>          Bones      : register(t1);
StructuredBuffer<VertexWeights> Weights    : register(t2);
StructuredBuffer<uint2>         VertexInfo : register(t3);
StructuredBuffer<uint>          Offsets12  : register(t4);
StructuredBuffer<uint>          Offsets16  : register(t5);
RWByteAddressBuffer             Destination : register(u0);

void SkinVertex(uint v, uint n12, uint n16)
{
    uint2 info = VertexInfo[0];
    if (v >= info.y)
        return;
    uint stride = info.x;
    uint source = v * stride;
    uint destination = DestinationOffset + source;
    for (uint b = 0; b < stride; b += 4)
        Destination.Store(destination + b, Source.Load(source + b));

    uint boneCount, boneStride;
    Bones.GetDimensions(boneCount, boneStride);
    VertexWeights vw = Weights[v];
    float4 r0 = 0, r1 = 0, r2 = 0, r3 = 0;
    float total = 0;
    for (uint k = 0; k < 4; ++k)
    {
        float w = vw.w[k];
        uint bone = vw.i[k];
        if (w != 0 && bone < boneCount)
        {
            Bone m = Bones[bone];
            r0 += w * m.r[0];
            r1 += w * m.r[1];
            r2 += w * m.r[2];
            r3 += w * m.r[3];
            total += w;
        }
    }
    if (total == 0)
        return;

    for (uint i = 0; i < n12; ++i)
    {
        uint o = Offsets12[i];
        float3 p = asfloat(Source.Load3(source + o));
        float3 q = p.x * r0.xyz + p.y * r1.xyz + p.z * r2.xyz;
        if (o == 0)
            q += r3.xyz;
        Destination.Store3(destination + o, asuint(q));
    }
    for (uint j = 0; j < n16; ++j)
    {
        uint o = Offsets16[j];
        float4 p = asfloat(Source.Load4(source + o));
        float3 q = p.x * r0.xyz + p.y * r1.xyz + p.z * r2.xyz;
        if (o == 0)
            q += r3.xyz;
        Destination.Store4(destination + o, asuint(float4(q, p.w)));
    }
}

[numthreads(16, 1, 1)] void CSMainSkinning3(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, Count12, 0); }
[numthreads(16, 1, 1)] void CSMainSkinning4(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, 0, Count16); }
[numthreads(16, 1, 1)] void CSMainSkinning3and4(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, Count12, Count16); }
[numthreads(16, 1, 1)] void CSMainSkinning3_Once(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, 1, 0); }
[numthreads(16, 1, 1)] void CSMainSkinning4_Once(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, 0, 1); }
[numthreads(16, 1, 1)] void CSMainSkinning3and4_Once(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, 1, 1); }

[numthreads(16, 1, 1)] void CSMainSkinning3EX(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, Count12, 0); }
[numthreads(16, 1, 1)] void CSMainSkinning4EX(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, 0, Count16); }
[numthreads(16, 1, 1)] void CSMainSkinning3and4EX(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, Count12, Count16); }
[numthreads(16, 1, 1)] void CSMainSkinning3EX_Once(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, 1, 0); }
[numthreads(16, 1, 1)] void CSMainSkinning4EX_Once(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, 0, 1); }
[numthreads(16, 1, 1)] void CSMainSkinning3and4EX_Once(uint3 id : SV_DispatchThreadID) { SkinVertex(id.x, 1, 1); }
