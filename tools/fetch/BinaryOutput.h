#pragma once

// Pages leave stdout and stderr as the UTF-8 bytes they are, line ends included.
void UseBinaryOutput();
