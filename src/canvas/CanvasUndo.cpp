#include "canvas/CanvasUndo.h"

#include "canvas/TWPlot.h"

namespace ploq {

std::map<int, UndoStep>& UndoSteps()
{
    static std::map<int, UndoStep> steps;
    return steps;
}

void AnnulerWP(TWPlot& canvas)
{
    UndoPlotRecord& undo = canvas.model().lUndoPlot;
    const auto it = UndoSteps().find(undo.bfit);
    if (it == UndoSteps().end() || !it->second.run)
        return;
    // The step may register or replace steps; run a copy.
    const UndoStep step = it->second;
    step.run(canvas);
    if (step.ownEnding)
        return;
    ++canvas.model().lUndoPlot.stade;
    canvas.NettoyerWP();
}

} // namespace ploq
