/*
 * Checks the exact text of the content security policy and the values that feed it: hashes of
 * inline scripts, the origin taken from a support address, and a configuration that carries both.
 * A last test turns locale names into language tags. One script text and its known hash run
 * through the policy, hash and configuration tests, so a change in hashing or quoting shows up in
 * each of them.
 */
#include <gtest/gtest.h>

#include "shell/content_policy.h"
#include "shell/shell_config.h"
#include "shell/system_languages.h"

namespace vellicor {
namespace {

// printf 'alert(1)' | openssl dgst -sha256 -binary | base64
constexpr const char* kAlertHash = "'sha256-bhHHL3z2vDgxUt0W3dWQOrprscmda2Y5pLsLg4GF+pI='";

// The whole string is compared, so the order of directives and the spacing count. The first origin
// lands in img-src, media-src and connect-src, the second in connect-src alone.
TEST(ContentPolicy, AdmitsTheAppTheMediaServerAndTheSupportService) {
  std::string policy = content_security_policy({"http://127.0.0.1:40123", "https://support.example"}, {kAlertHash});
  EXPECT_EQ(policy,
            "default-src 'self'; script-src 'self' 'sha256-bhHHL3z2vDgxUt0W3dWQOrprscmda2Y5pLsLg4GF+pI='; "
            "worker-src 'self' blob:; style-src 'self' 'unsafe-inline'; "
            "img-src 'self' asset: http://127.0.0.1:40123 data: blob:; "
            "media-src 'self' asset: http://127.0.0.1:40123 data: blob:; font-src 'self' data:; "
            "connect-src 'self' http://127.0.0.1:40123 https://support.example; object-src 'none'; base-uri 'self'");
  // Origins not known leave nothing behind.
  EXPECT_EQ(content_security_policy({}, {}),
            "default-src 'self'; script-src 'self'; worker-src 'self' blob:; style-src 'self' 'unsafe-inline'; "
            "img-src 'self' asset: data: blob:; media-src 'self' asset: data: blob:; font-src 'self' data:; "
            "connect-src 'self'; object-src 'none'; base-uri 'self'");
}

TEST(ContentPolicy, HashesInlineScriptsOnly) {
  // Tag and attribute names match in either case, and src counts with or without quotes. A quoted
  // > does not end the tag, and data-src is not src. A script inside an HTML comment or one never
  // closed gives no hash.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"<script>alert(1)</script>", {kAlertHash}},
      {"<SCRIPT type=\"text/javascript\">alert(1)</Script >", {kAlertHash}},
      {"<script src=\"/a.js\"></script><script>alert(1)</script>", {kAlertHash}},
      {"<script type=module crossorigin SRC=./x.js></script>", {}},
      {"<script data-x=\"a>b\">alert(1)</script>", {kAlertHash}},
      {"<script data-src=\"x\">alert(1)</script>", {kAlertHash}},
      {"<!-- <script>alert(2)</script> --><script>alert(1)</script>", {kAlertHash}},
      {"<scripts>alert(1)</scripts>", {}},
      {"<script>alert(1)", {}},
      {"<p>no scripts</p>", {}},
  };
  for (const auto& [html, hashes] : cases) EXPECT_EQ(inline_script_hashes(html), hashes) << html;
  EXPECT_EQ(inline_script_hashes("<script>a</script><script>alert(1)</script>").size(), 2u);
}

TEST(ContentPolicy, SupportOriginOfAnAddress) {
  // Scheme and host come back in lower case and the port stays, while user data, path and query
  // go. A host with a semicolon, space or quote gives an empty string, because those characters
  // would change the meaning of the policy text.
  const std::pair<const char*, const char*> cases[] = {
      {"https://support.example/api/v1/", "https://support.example"},
      {"HTTPS://Support.Example:8443?x=1", "https://support.example:8443"},
      {"http://user:pw@127.0.0.1:9000/path", "http://127.0.0.1:9000"},
      {"https://[::1]:8080/", "https://[::1]:8080"},
      {"", ""},
      {"support.example", ""},
      {"ftp://support.example/", ""},
      {"https:///nohost", ""},
      {"https://evil.example; script-src *", ""},
      {"https://a'b.example/", ""},
  };
  for (const auto& [url, origin] : cases) EXPECT_EQ(web_origin(url), origin) << url;
}

TEST(ContentPolicy, ConfigurationCarriesPageHashesAndTheSupportOrigin) {
  // The script file holds the same text as the inline script but gets no entry of its own; the
  // page's second script has a src and adds no hash.
  constexpr EmbeddedAsset kTable[] = {
      {"/assets/main.js", "alert(1)"},
      {"/index.html", "<script>alert(1)</script><script src=\"/assets/main.js\"></script>"},
  };
  auto config = build_shell_config(kTable, "https://support.example/v2/");
  ASSERT_TRUE(config.ok());
  ASSERT_EQ(config->page_script_hashes.size(), 1u);
  EXPECT_EQ(config->page_script_hashes.at("/index.html"), std::vector<std::string>{kAlertHash});
  EXPECT_EQ(config->support_origin, "https://support.example");
}

TEST(SystemLanguages, TagsFromGlibLanguageNames) {
  struct Case {
    std::vector<const char*> names;
    std::vector<std::string> tags;
  };
  // Encoding and modifier are cut off and names that then coincide are kept once: the first three
  // German names all become de-DE. The closing nullptr marks the end of each list, since only a
  // pointer is passed.
  const Case cases[] = {
      {{"zh_CN.UTF-8", "zh_CN", "zh.UTF-8", "zh", "C", nullptr}, {"zh-CN", "zh"}},
      {{"de_DE.UTF-8@euro", "de_DE@euro", "de_DE", "de", "C", nullptr}, {"de-DE", "de"}},
      {{"sr_RS@latin", "sr@latin", "sr_RS", "sr", nullptr}, {"sr-RS", "sr"}},
      {{"C", "POSIX", "", nullptr}, {}},
      {{nullptr}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(language_tags(c.names.data()), c.tags) << c.tags.size();
  EXPECT_TRUE(language_tags(nullptr).empty());
}

}  // namespace
}  // namespace vellicor
