#pragma once

#include "SyntheticRegister.h"

#include <string>
#include <vector>

// A request of the list page, "/cpcc/RRegisterAction.do" with its query keys, read the way the
// service's servlet reads them: "+" is a space, "%XX" a byte, and the bytes are GBK.
struct ListQuery {
    std::string softwareName; // sql_name, UTF-8
    std::string registrationNumber; // sql_regnum, UTF-8
    std::string holder; // sql_author, UTF-8
    int page = 1; // curPage
    int count = 40; // count: rows per page
};

// The keys of a query text (the part after "?"); a key given twice counts with its first value,
// an absent key as empty, keys the page does not know are ignored.
ListQuery ParseListQuery(const std::string &queryText);

// The registrations whose number, software name and holder contain the query's texts (an empty
// text matches every registration), in register order.
std::vector<const RegisterSim::Registration *> SelectRegistrations(
    const std::vector<RegisterSim::Registration> &registrations, const ListQuery &query);
