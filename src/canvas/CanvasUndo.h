#pragma once

// Edit > Undo on a canvas whose information panel does not have the focus: the step of the
// last action, chosen by lUndoPlot.bfit. The features that own an action register its step,
// as they register their click modes.

#include <functional>
#include <map>

namespace ploq {

class TWPlot;

struct UndoStep {
    // Takes the action back when lUndoPlot.stade is odd, restores it when even.
    std::function<void(TWPlot&)> run;
    // The step keeps stade and the picture as it left them (rotations, seed picking): the
    // common ending (stade + 1, the canvas cleaned and redrawn, its count shown) is skipped.
    bool ownEnding = false;
};

// The undo steps by bfit.
std::map<int, UndoStep>& UndoSteps();

// Runs the step of the canvas's last action; an action without a registered step does nothing.
void AnnulerWP(TWPlot& canvas);

} // namespace ploq
