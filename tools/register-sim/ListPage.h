#pragma once

#include "ListQuery.h"
#include "SyntheticRegister.h"

#include <cstddef>
#include <string>
#include <vector>

// The list page of the register service, as UTF-8 text (the server converts it to GBK).
//
// Every registration is one table row: a number cell whose tag begins with <td align="center"
// and ends in a quoted attribute, then seven cells whose class begins with "datacell", in the
// order classification, full name, short name, version, holder with nationality, first
// publication, registration date. Of these, the classification, the full name and the holder
// cell have the exact tag <td class="datacell" align="center">, so in the one row of a number
// lookup the holder is the third such cell. Nothing else on the page carries such a class or
// such a tag, and each of these cells stands on one line.
struct ListPageContent {
    ListQuery query;
    std::vector<const RegisterSim::Registration *> rows; // the rows of the asked page
    std::size_t total = 0; // every registration that matched
    std::string comment; // an HTML comment at the top of the body
};

std::string RenderListPage(const ListPageContent &content);

// A maintenance notice, as a front server may give with status 200 in place of the service's page.
std::string RenderNoticePage(const std::string &comment);

// The page with its first row's short-name cell given twice (surplus) or left out (not surplus),
// so that the detail cells no longer line up with the numbers.
std::string WithShiftedDetailCells(std::string page, bool surplus);

// The small page of a failure status (--fail-status, an unknown path).
std::string RenderStatusPage(int status, const std::string &comment);
