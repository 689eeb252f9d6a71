/*
 * Tables of inputs and expected answers for two decisions about the bin: whether its settings let
 * it take an entry of a given size, and which GUID text is cut out of a volume name. The settings
 * are optional values, so the rows tell an absent value from a zero one.
 */
#include "platform/bin_limits.hpp"

#include <gtest/gtest.h>

namespace bc::platform {
namespace {

TEST(BinLimits, SettingsDecideWhetherTheBinTakesAnEntry) {
  constexpr std::uint64_t MB = 1024 * 1024;
  struct Row {
    BinSettings settings;
    std::uint64_t size;
    BinRefusal want;
  };
  // Only a nuke_on_delete of 1 turns the bin off here, whatever the capacity. The capacity is
  // inclusive: 100 takes 104857600 bytes but not one more. In the last row a product cut to 32
  // bits would come out too small and refuse the entry.
  const Row rows[] = {
      {{}, 5000 * MB, BinRefusal::None},
      {{1u, {}}, 1, BinRefusal::NoBin},
      {{1u, 100u}, 1, BinRefusal::NoBin},
      {{0u, {}}, 5000 * MB, BinRefusal::None},
      {{2u, {}}, 1, BinRefusal::None},
      {{{}, 100u}, 100 * MB, BinRefusal::None},
      {{{}, 100u}, 100 * MB + 1, BinRefusal::TooLarge},
      {{0u, 0u}, 1, BinRefusal::TooLarge},
      {{0u, 0u}, 0, BinRefusal::None},
      {{{}, 0xFFFFFFFFu}, 0xFFFFFFFFull * MB, BinRefusal::None},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(refusal_from_settings(r.settings, r.size), r.want)
        << r.settings.nuke_on_delete.value_or(99) << " " << r.settings.max_capacity_mb.value_or(99) << " " << r.size;
  }
}

TEST(BinLimits, VolumeGuidOfAVolumeName) {
  struct Row {
    const char* name;
    std::optional<std::string> want;
  };
  // The braces belong to the result and the final backslash may be absent, but text after it or an
  // unclosed brace gives nothing.
  const Row rows[] = {
      {"\\\\?\\Volume{3f1c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6}\\", "{3f1c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6}"},
      {"\\\\?\\Volume{3f1c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6}", "{3f1c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6}"},
      {"\\\\?\\Volume{abc}\\x", std::nullopt},
      {"\\\\?\\Volume{abc", std::nullopt},
      {"\\\\?\\C:\\", std::nullopt},
      {"C:\\", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& r : rows) {
    const std::optional<NativeString> got = volume_guid(path_from_utf8(r.name).native());
    ASSERT_EQ(got.has_value(), r.want.has_value()) << r.name;
    if (got) {
      EXPECT_EQ(*got, path_from_utf8(*r.want).native()) << r.name;
    }
  }
}

}  // namespace
}  // namespace bc::platform
