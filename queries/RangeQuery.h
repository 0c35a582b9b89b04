#pragma once

#include "queries/FormOperations.h"
#include "queries/QueryServices.h"

#include <QStringList>

// Button1Click: stores the range fields, scans the registration numbers from edtb to edte page by
// page, lists each page's third result cell and offers the entries containing "北京" for saving.
// noLst is the window's NoLst. Errors are thrown after Button1 is enabled again.
void RunRangeQuery(FormOperations &form, QStringList &noLst, const QueryServices &services);
