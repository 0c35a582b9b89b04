#pragma once

#include "queries/FormOperations.h"
#include "queries/QueryServices.h"

// Button2Click: fetches the first result page of the holder in LabeledEdit1 and offers its
// labelled report (nine lines per registration) for saving.
void RunHolderQuery(FormOperations &form, const QueryServices &services);
