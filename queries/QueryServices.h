#pragma once

#include "register/PageFetcher.h"

#include <QString>
#include <functional>

// What a query uses besides the window: the register client and the settings of this build.
struct QueryServices {
    PageFetcher &pages;
    QString serviceBase;
    QString configPath;
    int codePage;
    // The pause after every page of a range query, 1000 ms in the program.
    // Replaced in tests so that no test waits a second per page.
    std::function<void()> pauseAfterPage;
};
