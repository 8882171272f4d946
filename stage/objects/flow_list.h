#pragma once
// The overlay animations that flows start on their character: a flow's
// scheduled animation is started as an overlay keyed by the flow's serial
// number, and a flow that goes takes its overlays with it.
class cChara;
class cCommandData;
struct cGameData;
class cStageWorld;
struct FLOWANIMENTRY;

// Adds and starts an overlay animation for a due schedule entry of the flow
// with this serial number.
void StartFlowOverlay(const cGameData& data, cChara& chara, const FLOWANIMENTRY& entry, int serial);
// Removes the overlay animations of the flow with this serial number.
void RemoveFlowOverlays(cChara& chara, int serial);
// Removes every overlay animation of the character.
void RemoveAllOverlays(cChara& chara);

// "フローの変更": inserts or replaces flows of the character; forced also
// while the character's own flows run (else a change of player 1's flows
// waits for the end of their pass).
int ChangeFlowCommand(cStageWorld& world, cChara* chara, const cCommandData* command, int forced);
