#pragma once

// What the simulator's process needs from its platform before it serves: a client that hangs up
// mid-reply must cost that reply only, and the TSV and the "listening on" line leave stdout as
// the bytes they are.
void PrepareProcess();
