/*
 * Runs a query through the connection with a text reader for the first column of each row.
 */
#include "db/repo/text_rows.h"

namespace vellicor {

DbResult<std::vector<std::string>> collect_text_rows(CaseConnection& conn, std::string_view sql,
                                                     const SqlParams& params) {
  return conn.query<std::string>(sql, params, read_value<std::string>);
}

}  // namespace vellicor
