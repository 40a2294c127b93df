#pragma once
// One compute dispatch recorded for the render thread.

class rxComputeContext
{
public:
    virtual ~rxComputeContext() = default;
};
