// Checks of written documents by real consumers: xmllint on every XML part
// and LibreOffice's page count of the document converted to PDF.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "commands/docx/docx_fixture.h"
#include "platform/process/process.h"
#include "support/temp_dir.h"

namespace vellicor::testing {

// Empty when xmllint accepts every .xml and .rels part, else its complaint.
inline std::string xmllint_complaints(const std::filesystem::path& docx) {
  TempDir dir;
  ProcessCommand cmd{"/usr/bin/xmllint", {"--noout"}};
  int n = 0;
  for (const ZipEntry& e : read_zip(docx)) {
    if (!e.name.ends_with(".xml") && !e.name.ends_with(".rels")) continue;
    std::filesystem::path file = dir.path() / ("part" + std::to_string(n++) + ".xml");
    std::ofstream(file, std::ios::binary) << e.bytes;
    cmd.args.push_back(file.string());
  }
  auto ran = system_processes().run_captured(cmd);
  if (!ran.ok()) return "xmllint could not start";
  return ran->status.success() ? std::string() : ran->err;
}

// The number of pages LibreOffice lays the document out on; -1 when the
// conversion or pdfinfo fails. Each call has its own LibreOffice profile,
// so parallel runs do not share one.
inline int libreoffice_pages(const std::filesystem::path& docx) {
  TempDir dir;
  std::filesystem::path profile = dir.path() / "profile";
  ProcessCommand convert{"/usr/bin/libreoffice",
                         {"-env:UserInstallation=file://" + profile.string(), "--headless", "--norestore",
                          "--convert-to", "pdf", "--outdir", dir.path().string(), docx.string()}};
  auto ran = system_processes().run_captured(convert);
  std::filesystem::path pdf = dir.path() / (docx.stem().string() + ".pdf");
  if (!ran.ok() || !std::filesystem::exists(pdf)) return -1;
  auto info = system_processes().run_captured(ProcessCommand{"/usr/bin/pdfinfo", {pdf.string()}});
  if (!info.ok() || !info->status.success()) return -1;
  std::size_t at = info->out.find("Pages:");
  if (at == std::string::npos) return -1;
  return std::stoi(info->out.substr(at + 6));
}

}  // namespace vellicor::testing
