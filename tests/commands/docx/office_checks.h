// Checks of written documents by real consumers: xmllint on every XML part
// and LibreOffice's page count of the document converted to PDF.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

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

// What LibreOffice made of one document: its pages and the pictures drawn
// on them (pdfimages), -1 each when the conversion or the reading failed.
struct OfficeLayout {
  int pages = -1;
  int pictures = -1;
};

// LibreOffice's layouts of the documents (by file stem), all converted to
// PDF by one LibreOffice run with a profile of its own, so that parallel
// runs do not share one and a batch pays the start-up once.
inline std::map<std::string, OfficeLayout> libreoffice_layouts(const std::vector<std::filesystem::path>& docs) {
  TempDir dir;
  std::filesystem::path profile = dir.path() / "profile";
  ProcessCommand convert{"/usr/bin/libreoffice",
                         {"-env:UserInstallation=file://" + profile.string(), "--headless", "--norestore",
                          "--convert-to", "pdf", "--outdir", dir.path().string()}};
  for (const auto& doc : docs) convert.args.push_back(doc.string());
  auto ran = system_processes().run_captured(convert);
  std::map<std::string, OfficeLayout> out;
  for (const auto& doc : docs) {
    OfficeLayout& layout = out[doc.stem().string()];
    std::filesystem::path pdf = dir.path() / (doc.stem().string() + ".pdf");
    if (!ran.ok() || !std::filesystem::exists(pdf)) continue;
    auto info = system_processes().run_captured(ProcessCommand{"/usr/bin/pdfinfo", {pdf.string()}});
    std::size_t at = info.ok() && info->status.success() ? info->out.find("Pages:") : std::string::npos;
    if (at != std::string::npos) layout.pages = std::stoi(info->out.substr(at + 6));
    auto images = system_processes().run_captured(ProcessCommand{"/usr/bin/pdfimages", {"-list", pdf.string()}});
    if (!images.ok() || !images->status.success()) continue;
    // Two heading lines, then one line per picture drawn (its soft mask on a line of its own).
    layout.pictures = 0;
    std::size_t line = 0;
    for (std::size_t pos = 0; pos < images->out.size(); ++line) {
      std::size_t end = images->out.find('\n', pos);
      if (end == std::string::npos) end = images->out.size();
      std::string_view text = std::string_view(images->out).substr(pos, end - pos);
      if (line >= 2 && text.find(" image ") != std::string_view::npos) ++layout.pictures;
      pos = end + 1;
    }
  }
  return out;
}

// The number of pages LibreOffice lays the document out on; -1 when the
// conversion or pdfinfo fails.
inline int libreoffice_pages(const std::filesystem::path& docx) {
  return libreoffice_layouts({docx})[docx.stem().string()].pages;
}

}  // namespace vellicor::testing
