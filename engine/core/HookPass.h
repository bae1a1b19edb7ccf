#pragma once
// The passes the engine runs over its behaviours each frame or physics step, one per hook. Each keeps its
// own list of behaviours, so a pass visits only those whose class overrides the hook.
enum HookPass { UpdatePass, LateUpdatePass, FixedUpdatePass, HookPassCount };
