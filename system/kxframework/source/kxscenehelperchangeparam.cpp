#include "kxscenehelperchangeparam.h"

KX_IMPLEMENT_TYPEINFO(kxSceneHelperChangeParam, "kxSceneHelperChangeParam", kxSceneChangeParamBase);
