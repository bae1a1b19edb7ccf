#pragma once
// The result given to a car made to finish before it crossed the line: the value reached so far, plus
// that value again scaled by the share of the race distance still missing. 75 % covered after 120 s
// gives 150 s; the whole distance covered keeps the value.
inline float ForceFinishEstimate(float value, float progressDistance, float lapLength, int lapsCount) {
    return value + value * (1.0f - progressDistance / (lapLength * static_cast<float>(lapsCount)));
}
