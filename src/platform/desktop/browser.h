// Opening web addresses: xdg-open is started as a child of the game and reaped once it has finished.
#pragma once

// Collects the xdg-open children that have finished, so that none lingers as a zombie. Called every loop pass.
void ReapFinishedBrowsers();
