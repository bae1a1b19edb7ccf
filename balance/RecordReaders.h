#pragma once
// Readers of the value records stored inside balance assets. Each reads one JSON object, fills the
// fields it finds over the record's defaults, checks what the game relies on, and rejects unknown fields.
#include "balance/BalanceFields.h"
#include "balance/CarColorPreset.h"
#include "balance/CarConfig.h"
#include "balance/CarDriftConfig.h"
#include "balance/CarTemplate.h"
#include "balance/RegimeSettings.h"
#include "balance/ServerName.h"
#include "balance/Zel_WheelColliderConfig.h"

CarConfig ReadCarConfig(FieldReader reader);
CarDriftConfig ReadCarDriftConfig(FieldReader reader);
// A mode's wheel configuration needs only the two frictions unless IsFullConfig is set; a car
// template's wheels (`requireFull`) must be full configurations.
Zel_Physics::Wheel::Zel_WheelColliderConfig ReadWheelConfig(FieldReader reader, bool requireFull);
GameBalance::RegimeSettings::AiConfig ReadAiConfig(FieldReader reader);
CarTemplate ReadCarTemplate(FieldReader reader);
CarColorPreset ReadCarColorPreset(FieldReader reader);
GameBalance::ServerName ReadServerName(FieldReader reader);
