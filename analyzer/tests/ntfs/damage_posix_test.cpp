// Damaged copies of the shared NTFS image: each ends in a refusal with its
// reason, or, where a listing would simply not show an entry, in sums without it.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <numeric>
#include <random>
#include <thread>

#include "ntfs/layout.hpp"
#include "ntfs/table.hpp"
#include "ntfs_sources.hpp"
#include "ntfs_synthetic.hpp"
#include "ntfs_test_image.hpp"

namespace bc {
namespace {

using test::ImageSource;

ntfs::Table open_table(ImageSource& source) {
  std::array<std::byte, ntfs::BOOT_SECTOR_SIZE> boot{};
  if (!source.read_at(0, boot)) throw std::runtime_error("no boot sector");
  return ntfs::Table(source, ntfs::read_boot_sector(boot));
}

// Where byte at of record n lies in the image.
std::uint64_t image_offset(const ntfs::Table& table, std::uint64_t n, std::uint64_t at) {
  const std::uint64_t cluster = table.geometry().cluster_size;
  const std::uint64_t pos = n * table.geometry().record_size + at;
  for (const ntfs::Run& r : table.runs())
    if (pos / cluster >= r.vcn && pos / cluster < r.vcn + r.length) return r.lcn * cluster + (pos - r.vcn * cluster);
  throw std::runtime_error("record outside the table");
}

// A base record in use with its bytes (fixups applied) and header.
struct Found {
  std::uint64_t number = 0;
  std::vector<std::byte> bytes;
  ntfs::RecordHeader header;
  std::size_t name_value = 0;  // offset of its $FILE_NAME value within the record
};

Found find_record(ntfs::Table& table, const std::string& ascii_name) {
  const std::string wanted = test::utf16(ascii_name);
  Found f;
  f.bytes.resize(table.geometry().record_size);
  for (std::uint64_t n = 0; n < table.record_count(); ++n) {
    if (!table.in_use(n)) continue;
    table.read_records(n, 1, f.bytes);
    f.header = table.prepare(n, f.bytes);
    if (!(f.header.flags & ntfs::RECORD_IN_USE)) continue;
    bool hit = false;
    ntfs::for_each_attribute(f.bytes, f.header, [&](const ntfs::Attribute& a) {
      using namespace ntfs::file_name_value;
      if (a.type != ntfs::ATTR_FILE_NAME || a.value.size() < NAME + wanted.size()) return;
      if (std::memcmp(a.value.data() + NAME, wanted.data(), wanted.size()) == 0 &&
          static_cast<std::size_t>(a.value[NAME_LENGTH]) * 2 == wanted.size()) {
        hit = true;
        f.name_value = static_cast<std::size_t>(a.value.data() - f.bytes.data());
      }
    });
    if (hit) {
      f.number = n;
      return f;
    }
  }
  throw std::runtime_error("no record named " + ascii_name);
}

std::uint64_t le64_at(const std::vector<std::byte>& b, std::size_t at) {
  std::uint64_t v = 0;
  std::memcpy(&v, b.data() + at, 8);
  return v;
}

std::string refusal_of(ImageSource& source) {
  auto got = ntfs::read_volume(source, "/v");
  if (auto* r = std::get_if<ntfs::Refusal>(&got)) return r->reason;
  return {};
}

TEST(NtfsDamage, InconsistentImagesAreRefusedWithTheirReason) {
  NEED_IMAGE(img);
  const std::uint64_t image_size = std::filesystem::file_size(img.image);
  struct Case {
    const char* what;
    std::uint64_t limit;
    std::function<void(ImageSource&, ntfs::Table&)> damage;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"only the first half", image_size / 2, nullptr, "cannot read"},
      {"only the boot sector", 512, nullptr, "cannot read"},
      {"no NTFS name", UINT64_MAX, [](ImageSource& s, ntfs::Table&) { s.patch(3, std::byte{'X'}); },
       "no NTFS boot sector"},
      {"a torn record", UINT64_MAX,
       [](ImageSource& s, ntfs::Table& t) {
         const Found deep = find_record(t, "deep.bin");
         // The last bytes of the first block, where the sequence number was.
         s.patch(image_offset(t, deep.number, ntfs::FIXUP_BLOCK - 2), std::byte{0x5A});
       },
       "update sequence"},
      {"a record that names another number", UINT64_MAX,
       [](ImageSource& s, ntfs::Table& t) {
         const Found deep = find_record(t, "deep.bin");
         s.patch(image_offset(t, deep.number, ntfs::record_header::NUMBER), std::byte{0x01});
       },
       "says it is record"},
      {"an attribute longer than its record", UINT64_MAX,
       [](ImageSource& s, ntfs::Table& t) {
         const Found deep = find_record(t, "deep.bin");
         const std::uint8_t length[2] = {0xF8, 0x7F};
         s.patch(image_offset(t, deep.number, deep.header.first_attribute + ntfs::attr_header::LENGTH), length, 2);
       },
       "does not fit"},
      {"a volume too small for its table's run list", UINT64_MAX,
       [](ImageSource& s, ntfs::Table& t) {
         const std::uint64_t sectors =
             (t.geometry().mft_cluster + 1) * (t.geometry().cluster_size / t.geometry().sector_size);
         s.patch(ntfs::boot_sector::TOTAL_SECTORS, &sectors, 8);
       },
       "past the end of the volume"},
      {"two folders that are each other's parent", UINT64_MAX,
       [](ImageSource& s, ntfs::Table& t) {
         const Found l1 = find_record(t, "l1");
         const Found l2 = find_record(t, "l2");
         const std::uint64_t to_l2 = l2.number | (std::uint64_t{l2.header.sequence} << 48);
         s.patch(image_offset(t, l1.number, l1.name_value + ntfs::file_name_value::PARENT), &to_l2, 8);
       },
       "loop"},
      {"a folder that is its own parent", UINT64_MAX,
       [](ImageSource& s, ntfs::Table& t) {
         const Found l5 = find_record(t, "l5");
         const std::uint64_t self = l5.number | (std::uint64_t{l5.header.sequence} << 48);
         s.patch(image_offset(t, l5.number, l5.name_value + ntfs::file_name_value::PARENT), &self, 8);
       },
       "loop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImageSource source(img.image, c.limit);
    if (c.damage) {
      ImageSource clean(img.image);
      ntfs::Table table = open_table(clean);
      c.damage(source, table);
    }
    const std::string reason = refusal_of(source);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << "refusal: \"" << reason << "\"";
    EXPECT_EQ(reason.find('\n'), std::string::npos);
  }
}

// A parent reference whose sequence number no longer matches names a folder that
// has been deleted and its record reused: no listing shows the entry.
TEST(NtfsDamage, AnEntryOfAReusedFolderRecordIsLeftOut) {
  NEED_IMAGE(img);
  ImageSource clean(img.image);
  const ScanResult before = test::read_image(clean, "/v");
  ntfs::Table table = open_table(clean);
  const Found deep = find_record(table, "deep.bin");
  const std::size_t parent_at = deep.name_value + ntfs::file_name_value::PARENT;
  const std::uint64_t stale = le64_at(deep.bytes, parent_at) + (std::uint64_t{1} << 48);

  ImageSource source(img.image);
  source.patch(image_offset(table, deep.number, parent_at), &stale, 8);
  const ScanResult after = test::read_image(source, "/v");
  EXPECT_EQ(after.files, before.files - 1);
  EXPECT_EQ(after.dirs, before.dirs);
  EXPECT_EQ(after.total_size, before.total_size - 3000);
  // "nested" held nothing else: with no size left it falls below the largest 300.
  EXPECT_EQ(test::by_name(before).at("nested"), (test::ChildFacts{3000, true}));
  EXPECT_EQ(test::by_name(after).count("nested"), 0u);
}

// Random damage anywhere in records in use: a refusal, or sums that still hang
// together; never a crash (the sanitizers watch).
TEST(NtfsDamage, RandomByteFlipsNeverBreakTheReader) {
  NEED_IMAGE(img);
  ImageSource clean(img.image);
  ntfs::Table table = open_table(clean);
  std::vector<std::uint64_t> used;
  for (std::uint64_t n = 0; n < table.record_count(); ++n)
    if (table.in_use(n)) used.push_back(n);
  std::mt19937_64 rng(20261217);
  int refused = 0;
  for (int round = 0; round < 40; ++round) {
    ImageSource source(img.image);
    for (int flips = 0; flips < 4; ++flips) {
      const std::uint64_t n = used[static_cast<std::size_t>(rng() % used.size())];
      const std::uint64_t at = rng() % ntfs::FIXUP_BLOCK;  // headers and most attributes live in the first block
      source.patch(image_offset(table, n, at), static_cast<std::byte>(1u << (rng() % 8)));
    }
    auto got = ntfs::read_volume(source, "/v");
    if (std::holds_alternative<ntfs::Refusal>(got)) {
      ++refused;
      continue;
    }
    const ScanResult& r = std::get<ScanResult>(got);
    ASSERT_LE(r.children.size(), MAX_CHILDREN);
    std::uint64_t listed = 0;
    for (const ScanEntry& c : r.children) {
      listed += c.size;
      ASSERT_EQ(c.path.parent_path(), Path("/v"));
    }
    ASSERT_LE(listed, r.total_size);
    ASSERT_LE(r.children.size(), r.files + r.dirs);
  }
  EXPECT_GT(refused, 0) << "damage that never leads to a refusal tells nothing";
}

// What the reader gives for the volume, or a word on why it did not end within
// limit: it reads on a thread of its own, so that a reader that never ends fails
// the test instead of stalling it (that thread is left behind, owning all it uses).
std::string refusal_within(std::vector<std::byte> image, std::chrono::seconds limit) {
  using Read = std::variant<ScanResult, ntfs::Refusal>;
  auto stop = std::make_shared<std::atomic<bool>>(false);
  auto source = std::make_shared<test::MemorySource>(std::move(image));
  auto task = std::make_shared<std::packaged_task<Read()>>(
      [source, stop] { return ntfs::read_volume(*source, "/v", nullptr, [stop] { return stop->load(); }); });
  std::future<Read> done = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  if (done.wait_for(limit) != std::future_status::ready) {
    stop->store(true);
    return done.wait_for(std::chrono::seconds(2)) == std::future_status::ready
               ? "still reading after the limit; stopped when asked"
               : "still reading after the limit, even when asked to stop";
  }
  const Read read = done.get();
  const auto* refusal = std::get_if<ntfs::Refusal>(&read);
  return refusal ? refusal->reason : "no refusal";
}

// A hole of 2^52 clusters of 4 KiB spans 2^64 bytes: counted in bytes it is
// empty, and a reader that steps through it by its byte length never moves on.
TEST(NtfsDamage, RunsPastTheirAttributesSizesAreRefusedAtOnce) {
  const test::SynthRuns wrapping_hole{{-1, std::uint64_t{1} << 52}};
  struct Case {
    const char* what;
    std::function<void(test::SynthVolume&)> damage;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"a reparse point in the hole", [&](test::SynthVolume& v) { v.records[24].reparse_runs = wrapping_hole; },
       "file record 24: run list reaches past its attribute's size"},
      {"an attribute list in the hole",
       [&](test::SynthVolume& v) {
         v.records[24].extension = 25;
         v.records[24].list_runs = wrapping_hole;
       },
       "file record 24: run list reaches past its attribute's size"},
      {"the table's bitmap in the hole", [&](test::SynthVolume& v) { v.bitmap_runs = wrapping_hole; },
       "run list reaches past its attribute's size"},
      {"the table's data ending in the hole", [&](test::SynthVolume& v) { v.table_tail_runs = wrapping_hole; },
       "attribute spans 2^63 bytes or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::SynthVolume v;
    v.records[24].names = {{5, "link"}};
    v.records[24].size = 100;
    v.records[24].reparse_tag = 0xA000000C;
    c.damage(v);
    EXPECT_EQ(refusal_within(test::build_ntfs_image(v), std::chrono::seconds(10)), c.reason);
  }
}

}  // namespace
}  // namespace bc
