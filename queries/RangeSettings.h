#pragma once

#include "queries/FormOperations.h"
#include "store/ConfigIni.h"

// FormShow: the three range fields from section "tag" of the settings file, each empty when
// missing.
void LoadRangeFields(FormOperations &form, const QString &configPath, int codePage);

// The first steps of Button1Click: keys "c", "b", "e" of section "tag" from edtc, edtb, edte, in
// that order. Returns the open settings object, which the range query keeps until it ends.
ConfigIni StoreRangeFields(const FormOperations &form, const QString &configPath, int codePage);
