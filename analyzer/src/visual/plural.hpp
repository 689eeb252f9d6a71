#pragma once
// A count followed by a Russian noun in the form the count asks for:
// 1 файл, 2 файла, 5 файлов, 21 файл, 111 файлов.
#include <cstdint>
#include <string>
#include <string_view>

namespace bc {

// The three forms a Russian noun takes after a number.
enum class PluralForm : std::uint8_t {
  One,   // 1, 21, 101, 1001: файл
  Few,   // 2–4, 22–24, 102: файла
  Many,  // 0, 5–20, 25–30, 111–114: файлов
};

PluralForm russian_plural(std::uint64_t count);

struct NounForms {
  std::string_view one;
  std::string_view few;
  std::string_view many;
};

inline constexpr NounForms FILE_NOUN = {"файл", "файла", "файлов"};
inline constexpr NounForms FOLDER_NOUN = {"папка", "папки", "папок"};

// "124331 файл": the count in plain digits, a space and the noun.
std::string counted(std::uint64_t count, const NounForms& noun);

}  // namespace bc
