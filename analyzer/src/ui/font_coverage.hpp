#pragma once
// Which characters a font file has, from its character map alone.
#include <memory>
#include <span>

namespace bc::ui {

class FontCoverage {
 public:
  // face: the face within a collection (.ttc), 0 for a single font. The bytes
  // must outlive the object.
  FontCoverage(std::span<const unsigned char> bytes, int face);
  ~FontCoverage();
  FontCoverage(FontCoverage&&) noexcept;
  FontCoverage& operator=(FontCoverage&&) noexcept;

  // The bytes hold such a face and its tables could be read.
  bool valid() const;
  bool has(unsigned int c) const;
  // The em of the face drawn at a line height of 1 (its units per em over ascent minus descent).
  float em_per_height() const;

  // How many faces the bytes hold: 1 for a single font, 0 for no font at all.
  static int face_count(std::span<const unsigned char> bytes);

 private:
  struct Info;
  std::unique_ptr<Info> info_;
};

}  // namespace bc::ui
