/*
 * Connects the diagnostics commands to the ready flag, the diagnostics store and the machine
 * description. Each handler takes its arguments and context from the CommandCall and answers with
 * a Reply; the handlers are local to this source and reachable through the names registered at the
 * end.
 */
#include "diagnostics/diagnostics_commands.h"

#include "diagnostics/diag_env.h"
#include "diagnostics/diag_files.h"

namespace vellicor {

namespace {

Reply app_ready(CommandCall& call) {
  AppReadyFlag& flag = call.ctx().ready;
  // The boot watchdog reads the flag once under this same mutex, so a call that comes after that
  // read does not take back its report.
  std::lock_guard<std::mutex> lock(flag.mutex);
  flag.ready = true;
  return Reply::ok();
}

Reply diag_report(CommandCall& call) {
  std::optional<std::string> detail = call.opt_str("detail");
  // The view points into detail, which has to stay alive until diag_log_append returns.
  std::optional<std::string_view> detail_view;
  if (detail) detail_view = *detail;
  return Reply::from(diag_log_append(app_data_dir_or_empty(call.ctx().paths), call.str("code"), detail_view));
}

Reply diag_consent_get(CommandCall& call) {
  auto consent = diag_consent_read(app_data_dir_or_empty(call.ctx().paths));
  // null keeps "no readable answer" apart from a recorded false.
  return Reply::ok(consent ? json(*consent) : json(nullptr));
}

Reply diag_consent_set(CommandCall& call) {
  return Reply::from(diag_consent_write(app_data_dir_or_empty(call.ctx().paths), call.flag("consented")));
}

// Runs on a task worker: the collection goes to the blocking pool; when it
// ends abnormally there it is run again here.
Reply diag_env(CommandCall& call) {
  // Calls that miss the cache at the same time each collect and answer with their own result;
  // cache_diag_env keeps the first one stored.
  if (auto cached = cached_diag_env()) return Reply::ok(diag_env_to_json(*cached));
  auto waited = run_blocking<DiagEnv>([] { return collect_machine_info(linux_machine_sources()); }, std::nullopt,
                                      call.ctx().runtime->blocking());
  DiagEnv env = waited.value ? *waited.value : collect_machine_info(linux_machine_sources());
  cache_diag_env(env);
  return Reply::ok(diag_env_to_json(env));
}

}  // namespace

void register_diagnostics_commands(CommandRegistry& registry) {
  registry.add("app_ready", app_ready);
  registry.add("diag_report", diag_report);
  registry.add("diag_consent_get", diag_consent_get);
  registry.add("diag_consent_set", diag_consent_set);
  registry.add("diag_env", diag_env);
}

}  // namespace vellicor
