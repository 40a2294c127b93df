// Blends morph targets into a mesh's output vertices, one thread per vertex
// in groups of 16. Output and Target hold interleaved vertices of one layout
// (stride and vertex count in VertexInfo); only the 12-byte (float3) and
// 16-byte (float4) elements named by their byte offsets in Offsets12 and
// Offsets16 are blended, every other byte of the output stays as it is.
//
// "MorphingBase" entry points run the first step: output = weight x output
// (the output holds the base mesh's vertices). "Morphing" entry points add
// one target: output += weight x target. "_Once" entry points blend exactly
// one element of each kind they handle and read no CountParams.

cbuffer CountParams : register(b1)
{
    uint Count12;
    uint Count16;
};

StructuredBuffer<uint2> VertexInfo  : register(t0);
StructuredBuffer<float> MorphWeight : register(t1);
StructuredBuffer<uint>  Offsets12   : register(t2);
StructuredBuffer<uint>  Offsets16   : register(t3);
ByteAddressBuffer       Target      : register(t4);
RWByteAddressBuffer     Output      : register(u0);

void BaseVertex(uint v, uint n12, uint n16)
{
    uint2 info = VertexInfo[0];
    if (v >= info.y)
        return;
    uint at = v * info.x;
    float w = MorphWeight[0];
    for (uint i = 0; i < n12; ++i)
    {
        uint o = at + Offsets12[i];
        Output.Store3(o, asuint(w * asfloat(Output.Load3(o))));
    }
    for (uint j = 0; j < n16; ++j)
    {
        uint o = at + Offsets16[j];
        Output.Store4(o, asuint(w * asfloat(Output.Load4(o))));
    }
}

void AddVertex(uint v, uint n12, uint n16)
{
    uint2 info = VertexInfo[0];
    if (v >= info.y)
        return;
    uint at = v * info.x;
    float w = MorphWeight[0];
    for (uint i = 0; i < n12; ++i)
    {
        uint o = at + Offsets12[i];
        Output.Store3(o, asuint(asfloat(Output.Load3(o)) + w * asfloat(Target.Load3(o))));
    }
    for (uint j = 0; j < n16; ++j)
    {
        uint o = at + Offsets16[j];
        Output.Store4(o, asuint(asfloat(Output.Load4(o)) + w * asfloat(Target.Load4(o))));
    }
}

[numthreads(16, 1, 1)] void CSMainMorphing3(uint3 id : SV_DispatchThreadID) { AddVertex(id.x, Count12, 0); }
[numthreads(16, 1, 1)] void CSMainMorphing4(uint3 id : SV_DispatchThreadID) { AddVertex(id.x, 0, Count16); }
[numthreads(16, 1, 1)] void CSMainMorphing3and4(uint3 id : SV_DispatchThreadID) { AddVertex(id.x, Count12, Count16); }
[numthreads(16, 1, 1)] void CSMainMorphing3_Once(uint3 id : SV_DispatchThreadID) { AddVertex(id.x, 1, 0); }
[numthreads(16, 1, 1)] void CSMainMorphing4_Once(uint3 id : SV_DispatchThreadID) { AddVertex(id.x, 0, 1); }
[numthreads(16, 1, 1)] void CSMainMorphing3and4_Once(uint3 id : SV_DispatchThreadID) { AddVertex(id.x, 1, 1); }

[numthreads(16, 1, 1)] void CSMainMorphingBase3(uint3 id : SV_DispatchThreadID) { BaseVertex(id.x, Count12, 0); }
[numthreads(16, 1, 1)] void CSMainMorphingBase4(uint3 id : SV_DispatchThreadID) { BaseVertex(id.x, 0, Count16); }
[numthreads(16, 1, 1)] void CSMainMorphingBase3and4(uint3 id : SV_DispatchThreadID) { BaseVertex(id.x, Count12, Count16); }
[numthreads(16, 1, 1)] void CSMainMorphingBase3_Once(uint3 id : SV_DispatchThreadID) { BaseVertex(id.x, 1, 0); }
[numthreads(16, 1, 1)] void CSMainMorphingBase4_Once(uint3 id : SV_DispatchThreadID) { BaseVertex(id.x, 0, 1); }
[numthreads(16, 1, 1)] void CSMainMorphingBase3and4_Once(uint3 id : SV_DispatchThreadID) { BaseVertex(id.x, 1, 1); }
