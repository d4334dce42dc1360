// Reading a one-column text query into a list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"

namespace vellicor {

// The first column of every row of the query run with params, read as text,
// in the order the rows come. No row gives an empty list. A failure to
// prepare, bind or step, or a first column that is not text (NULL included),
// fails the whole read with the database layer's message and no list.
DbResult<std::vector<std::string>> collect_text_rows(CaseConnection& conn, std::string_view sql,
                                                     const SqlParams& params);

}  // namespace vellicor
