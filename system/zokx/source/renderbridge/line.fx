// Immediate lines and geometry of the render bridge: a position and a colour
// per vertex. VS_3D transforms by the world-view-projection matrix; VS_2D
// takes positions already in normalised device coordinates.
cbuffer LineParams : register(b0)
{
    float4x4 WorldViewProj;
};

struct VsIn
{
    float4 pos   : POSITION;
    float4 color : COLOR0;
};

struct VsOut
{
    float4 pos   : SV_Position;
    float4 color : COLOR0;
};

VsOut VS_3D(VsIn i)
{
    VsOut o;
    o.pos = mul(float4(i.pos.xyz, 1), WorldViewProj);
    o.color = i.color;
    return o;
}

VsOut VS_2D(VsIn i)
{
    VsOut o;
    o.pos = float4(i.pos.xyz, 1);
    o.color = i.color;
    return o;
}

float4 PS(VsOut i) : SV_Target
{
    return i.color;
}
