/*
 * Feeds short cache texts to parse_cache and checks what comes out, then checks which saving times
 * is_fresh accepts. The parsing rules are mostly rows of one table that pair a text with an
 * Expected; expect_reads_as parses the text and compares field by field, after children_of has
 * flattened the tree nodes. Texts are cut and extended from WHOLE_FILE or built from a few lines
 * behind a drive line. The child cap, 128-bit durations and text that is not UTF-8 have tests of
 * their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cache/cache_file.hpp"

namespace bc {
namespace {

using namespace std::string_literals;

// Picks the expected result in the rows where platforms differ: a name with ':' or a control
// character gives no child on Windows but is kept elsewhere.
constexpr bool WINDOWS = Path::preferred_separator == '\\';

struct Child {
  std::string path;
  std::string name;
  std::uint64_t size = 0;
  bool is_dir = false;
  friend bool operator==(const Child&, const Child&) = default;
};

// A default Expected stands for a text that yielded nothing: zeros, an empty drive and no
// children. Helpers start from it and set just what a row is about.
struct Expected {
  std::uint64_t saved_unix = 0;
  std::string drive;
  std::uint64_t disk_total = 0;
  std::uint64_t disk_free = 0;
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  U128 scan_ms;
  std::vector<Child> children;
};

// Turns the nodes into plain values that compare with ==. On the way it checks that a child read
// from the file is an unopened leaf; these checks don't stop the copy, so the caller still gets
// the full list to compare.
std::vector<Child> children_of(const CachedScan& cached) {
  std::vector<Child> out;
  for (const TreeNode& n : cached.children) {
    EXPECT_TRUE(n.children.empty());
    EXPECT_FALSE(n.loaded);
    EXPECT_FALSE(n.expanded);
    out.push_back({display_text(n.path), n.name, n.size, n.is_dir});
  }
  return out;
}

void expect_reads_as(std::string_view text, const Expected& e) {
  const auto cached = parse_cache(text);
  // A failed ASSERT leaves this function before the empty optional is dereferenced. It returns
  // only from here, so the caller's loop goes on with the next row.
  ASSERT_TRUE(cached.has_value());
  EXPECT_EQ(cached->saved_unix, e.saved_unix);
  EXPECT_EQ(cached->drive, e.drive);
  EXPECT_EQ(cached->figures.disk_total, e.disk_total);
  EXPECT_EQ(cached->figures.disk_free, e.disk_free);
  EXPECT_EQ(cached->figures.files, e.files);
  EXPECT_EQ(cached->figures.dirs, e.dirs);
  EXPECT_EQ(to_string(cached->figures.scan_ms), to_string(e.scan_ms));
  EXPECT_EQ(children_of(*cached), e.children);
}

// Rows cut this text at its first line feed and at the first "/c/". The drive line holds "/c"
// followed by a line feed, so that search lands on the first child line; an edit that puts "/c/"
// earlier would shift those cuts.
const std::string WHOLE_FILE =
    "# Brindlecrest config v1\n"
    "saved_unix = 1700000000\n"
    "drive = /c\n"
    "disk_total = 500000000000\n"
    "disk_free = 380000000000\n"
    "files = 123456\n"
    "dirs = 7890\n"
    "scan_ms = 83456\n"
    "# children: path<TAB>size<TAB>D|F\n"
    "/c/Windows\t30000\tD\n"
    "/c/pagefile.sys\t20000\tF\n"
    "/c/Users\t10000\tD\n";

// The values follow the member order of Expected, so reordering its fields changes their meaning
// here. Each call returns a new copy that a test may alter.
Expected whole_file() {
  return {1700000000,
          "/c",
          500000000000,
          380000000000,
          123456,
          7890,
          U128(83456),
          {{"/c/Windows", "Windows", 30000, true},
           {"/c/pagefile.sys", "pagefile.sys", 20000, false},
           {"/c/Users", "Users", 10000, true}}};
}

// With 0 the result equals a default Expected, so a rejected number and a missing key look the
// same.
Expected only_files(std::uint64_t files) {
  Expected e;
  e.files = files;
  return e;
}

// A file of the drive /c and these children.
Expected on_c(std::vector<Child> children = {}) {
  Expected e;
  e.drive = "/c";
  e.children = std::move(children);
  return e;
}

// Child lines count only under a drive, so rows about children need this line first.
std::string under_c(const std::string& lines) { return "drive = /c\n" + lines; }

std::string with_crlf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Exactly MAX_PATH_TEXT bytes: 3 for "/c/" and the rest letters. One more 'a' takes it over the
// limit, which drops a child line or a drive line.
const std::string LONGEST_PATH = "/c/" + std::string(MAX_PATH_TEXT - 3, 'a');

// The text is a std::string so that a row can hold a NUL in the middle; such rows need the s
// suffix, as a plain literal would end at the NUL.
struct Row {
  const char* rule;
  std::string text;
  Expected expected;
};

TEST(ParseCache, OneRowPerRule) {
  // A later bad number doesn't fall back to the earlier good one: "files = many" after "files =
  // 123456" reads as 0.
  Expected later_bad = whole_file();
  later_bad.files = 0;
  Expected later_good = whole_file();
  later_good.dirs = 5;
  Expected no_children = whole_file();
  no_children.children.clear();
  // Also expected where an overlong drive line follows a good one: unlike a bad number, it leaves
  // the earlier value in place.
  Expected drive_only;
  drive_only.drive = "D:\\Data";

  // A known key wins over the child form: "files = 1", tab, 2, tab, 3 is a bad files value, not a
  // child. With an unknown key, three tab-separated fields are still tried as a child, which is
  // how "/c/a = b" survives as a path. A bad size costs only the size, read as 0, while a wrong
  // field count or a path that isn't directly below the drive costs the whole line. The kind must
  // be exactly "D" for a folder; even "D" with a leftover carriage return gives a file. Children
  // are matched against the drive the file ends with.
  const Row rows[] = {
      {"the written form", WHOLE_FILE, whole_file()},
      {"CR LF line ends", with_crlf(WHOLE_FILE), whole_file()},
      {"no header", WHOLE_FILE.substr(WHOLE_FILE.find('\n') + 1), whole_file()},
      {"other version", "# Brindlecrest config v7\n" + WHOLE_FILE.substr(WHOLE_FILE.find('\n') + 1), whole_file()},
      {"byte-order mark before the header", "\xEF\xBB\xBF" + WHOLE_FILE, whole_file()},
      {"unknown keys", "colour = blue\n" + WHOLE_FILE + "Files = 3\n", whole_file()},
      {"repeated key, later wins", WHOLE_FILE + "dirs = 5\n", later_good},
      {"repeated key, later bad sets 0", WHOLE_FILE + "files = many\n", later_bad},
      {"lines in any order", WHOLE_FILE.substr(WHOLE_FILE.find("/c/")) + WHOLE_FILE.substr(0, WHOLE_FILE.find("/c/")),
       whole_file()},
      {"empty text", "", Expected{}},
      {"empty lines", "\n\n\nfiles = 12\n\n", only_files(12)},
      {"comment holding a key", "# files = 12\n", only_files(0)},
      {"extra blanks around key and value", "files  =  12  \n", only_files(12)},
      {"tab and Unicode blanks trimmed",
       "\t\xE3\x80\x80"
       "files\xC2\xA0 = \xE2\x80\x83"
       "12\xE2\x80\xA8\n",
       only_files(12)},
      {"no blanks around =", "files=12\n", only_files(0)},
      {"blank only before =", "files =12\n", only_files(0)},
      {"empty value", "files = \n", only_files(0)},
      {"split at the first ' = '", "files = 1 = 2\n", only_files(0)},
      {"value with tabs is still a key line", "files = 1\t2\t3\n", only_files(0)},
      {"drive kept as written", "drive =  D:\\Data \n", drive_only},
      {"plus sign", "files = +12\n", only_files(12)},
      {"leading zeros", "files = 0012\n", only_files(12)},
      {"two plus signs", "files = ++12\n", only_files(0)},
      {"lone plus", "files = +\n", only_files(0)},
      {"minus sign", "files = -12\n", only_files(0)},
      {"digit grouping", "files = 1,234\n", only_files(0)},
      {"inner blank", "files = 1 234\n", only_files(0)},
      {"letters", "files = 12k\n", only_files(0)},
      {"u64 maximum", "files = 18446744073709551615\n", only_files(18446744073709551615ull)},
      {"u64 overflow", "files = 18446744073709551616\n", only_files(0)},
      {"' = ' inside a child path", under_c("/c/a = b\t100\tD\n"), on_c({{"/c/a = b", "a = b", 100, true}})},
      {"' = ' after a key's name inside a child path", under_c("/c/files = 3\t5\tF\n"),
       on_c({{"/c/files = 3", "files = 3", 5, false}})},
      {"unknown key without the child form", "colour = a\tb\n", Expected{}},
      {"a path as long as any path can be", under_c(LONGEST_PATH + "\t1\tF\n"),
       on_c({{LONGEST_PATH, LONGEST_PATH.substr(3), 1, false}})},
      {"a path longer than any path", under_c(LONGEST_PATH + "a\t1\tF\n"), on_c()},
      {"a drive longer than any path", "drive = D:\\Data\ndrive = " + LONGEST_PATH + "a\n", drive_only},
      {"four fields", under_c("/c/a\t100\tD\t\n"), on_c()},
      {"two fields", under_c("/c/a\t100\n"), on_c()},
      {"one field", under_c("/c/a\n"), on_c()},
      {"kind D", under_c("/c/a\t100\tD\n"), on_c({{"/c/a", "a", 100, true}})},
      {"kind F", under_c("/c/a\t100\tF\n"), on_c({{"/c/a", "a", 100, false}})},
      {"kind d", under_c("/c/a\t100\td\n"), on_c({{"/c/a", "a", 100, false}})},
      {"kind anything else", under_c("/c/a\t100\tDir\n"), on_c({{"/c/a", "a", 100, false}})},
      {"empty kind", under_c("/c/a\t100\t\n"), on_c({{"/c/a", "a", 100, false}})},
      {"blank before a size", under_c("/c/a\t 100\tD\n"), on_c({{"/c/a", "a", 0, true}})},
      {"blank after a size", under_c("/c/a\t100 \tD\n"), on_c({{"/c/a", "a", 0, true}})},
      {"plus before a size", under_c("/c/a\t+100\tF\n"), on_c({{"/c/a", "a", 100, false}})},
      {"size overflow", under_c("/c/a\t18446744073709551616\tF\n"), on_c({{"/c/a", "a", 0, false}})},
      {"empty size", under_c("/c/a\t\tF\n"), on_c({{"/c/a", "a", 0, false}})},
      {"last line without LF keeps its CR", under_c("/c/a\t100\tD\r"), on_c({{"/c/a", "a", 100, false}})},
      {"last line without LF, CR trimmed from a value", "files = 12\r", only_files(12)},
      {"only one CR is dropped", under_c("/c/a\t100\tD\r\r\n"), on_c({{"/c/a", "a", 100, false}})},
      {"Cyrillic path", under_c("/c/Документы\t7\tD\n"), on_c({{"/c/Документы", "Документы", 7, true}})},
      // Every system call ends a path at a NUL: "photos\0-old" would name photos.
      {"NUL inside a child path", under_c("/c/photos\0-old-backup\t5\tD\n/c/a\t1\tF\n"s),
       on_c({{"/c/a", "a", 1, false}})},
      {"NUL inside the drive line", "drive = /c\0/x\n/c/a\t1\tF\n"s, Expected{}},
      {"control character in the drive line", "drive = /c\x01\n",
       [] {
         Expected e;
         // The drive keeps the raw byte 0x01 here, whereas a child's path and name are compared in
         // display form, where it appears as U+2401.
         if (!WINDOWS) e.drive = "/c\x01";
         return e;
       }()},
      {"child without a drive", "/c/a\t1\tF\na\t1\tF\n", Expected{}},
      {"child on another drive", under_c("/d/a\t1\tF\n"), on_c()},
      {"child below a child", under_c("/c/a/b\t1\tF\n"), on_c()},
      {"child stepping up", under_c("/c/..\t1\tD\n/c/../etc\t1\tD\n"), on_c()},
      {"child in place", under_c("/c/.\t1\tD\n"), on_c()},
      {"the drive as its own child", under_c("/c\t1\tD\n/c/\t1\tD\n//c\t1\tD\n"), on_c()},
      {"relative child", under_c("c/a\t1\tF\n"), on_c()},
      {"children of the drive the file ends with", "drive = /d\n/c/a\t1\tF\n/d/a\t1\tF\ndrive = /c\n",
       on_c({{"/c/a", "a", 1, false}})},
      {"':' in a child's name", under_c("/c/D:evil\t1\tF\n"),
       WINDOWS ? on_c() : on_c({{"/c/D:evil", "D:evil", 1, false}})},
      {"control character in a child's name", under_c("/c/a\x01\t1\tF\n"),
       WINDOWS ? on_c() : on_c({{"/c/a\u2401", "a\u2401", 1, false}})},
      {"all child lines bad", WHOLE_FILE.substr(0, WHOLE_FILE.find("/c/")) + "x\t1\n/y\t1\tD\tz\n", no_children},
  };
  for (const Row& row : rows) {
    // Adds the rule's name to failure messages raised inside expect_reads_as, whose own line
    // numbers are the same for all rows. It lasts until the end of the iteration.
    SCOPED_TRACE(row.rule);
    expect_reads_as(row.text, row.expected);
  }
}

// No node has more than MAX_CHILDREN children: a file with more keeps the first
// ones and still reads the key lines that follow them.
TEST(ParseCache, KeepsAtMostMaxChildren) {
  // Lines that give no child take no place.
  std::string text = "drive = /c\n/d/x\t1\tF\n/c/x/y\t1\tF\n";
  // The count must stay above MAX_CHILDREN, or the cap is never reached. Names count up from 0, so
  // the last one kept is MAX_CHILDREN - 1, and the two rejected lines before them must not use up
  // places.
  for (int i = 0; i < 1000; ++i) text += "/c/" + std::to_string(i) + "\t1\tF\n";
  text += "files = 12\n";
  const auto cached = parse_cache(text);
  ASSERT_TRUE(cached.has_value());
  ASSERT_EQ(cached->children.size(), MAX_CHILDREN);
  EXPECT_EQ(cached->children.front().name, "0");
  EXPECT_EQ(cached->children.back().name, std::to_string(MAX_CHILDREN - 1));
  EXPECT_EQ(cached->figures.files, 12u);
}

// The values sit on the edges: 2^64 is the first that needs more than 64 bits, 2^128 - 1 is the
// largest that fits, and 2^128 overflows and reads as 0, as a negative number does.
TEST(ParseCache, ScanMsIs128Bits) {
  struct Case {
    const char* value;
    const char* read;
  };
  const Case cases[] = {
      {"18446744073709551616", "18446744073709551616"},
      {"340282366920938463463374607431768211455", "340282366920938463463374607431768211455"},
      {"340282366920938463463374607431768211456", "0"},
      {"-1", "0"},
  };
  for (const auto& c : cases) {
    const auto cached = parse_cache(std::string("scan_ms = ") + c.value + "\n");
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(to_string(cached->figures.scan_ms), c.read) << c.value;
  }
}

// Bad encoding rejects the whole text, unlike a bad value, which costs one field or line. A good
// "files = 12" before the bad bytes doesn't save it.
TEST(ParseCache, TextThatIsNotUtf8IsNothing) {
  const char* bad[] = {
      "files = 12\n\xFF\n",          // a byte that never occurs
      "drive = C:\\\xC0\xAF\n",      // overlong slash
      "/c/\xED\xA0\x80\t1\tF\n",     // an encoded surrogate
      "files = 12\n\xE2\x82",        // cut off at the end
      "drive = \xF4\x90\x80\x80\n",  // past U+10FFFF
      "/c/\xC3\t1\tF\n",             // lead byte before a tab
  };
  for (const char* text : bad) EXPECT_FALSE(parse_cache(text).has_value()) << text;
}

// The limit is inclusive and holds in both directions: 86,400 seconds before or after now is
// fresh, 86,401 is not. A saved_unix of 0 has no special meaning: it is stale against a
// present-day clock but fresh when now is 0 too.
TEST(CacheFreshness, OneDayAtMost) {
  struct Case {
    const char* drive;
    std::uint64_t saved_unix;
    std::uint64_t now;
    bool fresh;
  };
  // A fixed time keeps the results independent of the machine's clock. The loop passes c.now,
  // because the last row sets its own.
  const std::uint64_t now = 1'700'000'000;
  const Case cases[] = {
      {"C:\\", now, now, true},
      {"C:\\", now - 23 * 3600, now, true},
      {"C:\\", now - 86'400, now, true},
      {"C:\\", now - 86'401, now, false},
      {"C:\\", now + 5000, now, true},  // written in the future: age 0
      {"C:\\", now + 86'400, now, true},
      {"C:\\", now + 86'401, now, false},  // too far ahead to be a clock's drift
      {"C:\\", UINT64_MAX, now, false},
      {"C:\\", 0, now, false},  // saved_unix missing or bad
      {"", now, now, false},    // no drive
      {"C:\\", 0, 0, true},     // the clock itself is before 1970
  };
  for (const auto& c : cases) {
    CachedScan cached;
    cached.drive = c.drive;
    cached.saved_unix = c.saved_unix;
    EXPECT_EQ(is_fresh(cached, c.now), c.fresh) << c.drive << ' ' << c.saved_unix << ' ' << c.now;
  }
}

}  // namespace
}  // namespace bc
