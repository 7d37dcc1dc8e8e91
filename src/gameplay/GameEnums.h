// The game's small enumerations: the armed power-up, the power-up an ad is shown for, and how the
// pointer is mapped to the world.
#pragma once

enum class OperateType { None = 0, Operate_ChangeBall = 1, Operate_OmnipotenBall = 2, Operate_FruitKnife = 3 };

enum class PlayAdPositionType { None = 0, ChangeBall = 1, OmnipotenBall = 2, FruitKnife = 3 };

enum class MyCameraType { Orthographic = 0, Perspective = 1 };
