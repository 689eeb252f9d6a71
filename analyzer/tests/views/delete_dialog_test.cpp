// The removal's confirmation, drawn headless as the window draws it while the
// state holds it open: its texts at each step, which buttons it offers, and
// that nothing but a click on a step's own button goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/harness.hpp"
#include "gui/shapes.hpp"
#include "ui/color.hpp"
#include "ui/fonts.hpp"
#include "views/delete_dialog.hpp"

namespace bc {
namespace {

constexpr const char* CANCEL = "Отмена";
constexpr const char* TO_BIN = "В корзину";
constexpr const char* FOR_GOOD = "Удалить навсегда…";
constexpr const char* REMOVE = "Удалить";
constexpr const char* UNLISTED = "Содержимое этой папки не просматривалось по отдельности.";

const DeleteItem FOLDER{path_from_utf8("/data/photos"), true, 1536, false};

class DeleteDialog : public ::testing::Test {
 protected:
  void show(DeleteStep step, DeleteItem item = FOLDER, platform::BinRefusal refusal = platform::BinRefusal::NoBin) {
    dialog_ = DeleteDialogInputs{std::move(item), step, refusal};
    commands_.clear();
    gui_.frames(3, draw_);
  }

  // As the state does: asking on to removing for good moves to the second
  // question, every other answer ends the dialog.
  std::optional<DeleteDialogInputs> dialog_;
  std::vector<Command> commands_;
  test::GuiHarness gui_{ImVec2(800, 600)};
  test::GuiHarness::Draw draw_ = [this] {
    if (!dialog_) return;
    if (std::optional<Command> command = draw_delete_dialog(*dialog_)) {
      commands_.push_back(*command);
      if (std::holds_alternative<AskDeleteForGood>(*command)) {
        dialog_->step = DeleteStep::ConfirmForGood;
      } else {
        dialog_.reset();
      }
    }
  };
};

TEST_F(DeleteDialog, EachStepAsksItsQuestionWithItsButtons) {
  struct Case {
    DeleteStep step;
    platform::BinRefusal refusal;
    const char* question;
    std::vector<const char*> shown;
    std::vector<const char*> absent;
  };
  const Case cases[] = {
      {DeleteStep::Checking, platform::BinRefusal::None, "Проверка корзины…", {}, {TO_BIN, FOR_GOOD, REMOVE}},
      {DeleteStep::Confirm, platform::BinRefusal::None, "Переместить в корзину?", {TO_BIN}, {FOR_GOOD, REMOVE}},
      {DeleteStep::CannotRecycle,
       platform::BinRefusal::NoBin,
       "На этом диске нет корзины, или она отключена.",
       {FOR_GOOD},
       {TO_BIN, REMOVE}},
      {DeleteStep::CannotRecycle,
       platform::BinRefusal::NetworkPath,
       "Это сетевой путь: с него удаляют без корзины.",
       {FOR_GOOD},
       {TO_BIN, REMOVE}},
      {DeleteStep::CannotRecycle,
       platform::BinRefusal::TooLarge,
       "Объект больше, чем вмещает корзина этого диска.",
       {FOR_GOOD},
       {TO_BIN, REMOVE}},
      {DeleteStep::ConfirmForGood,
       platform::BinRefusal::NoBin,
       "Удалить без возможности восстановления?",
       {REMOVE},
       {TO_BIN, FOR_GOOD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    show(c.step, FOLDER, c.refusal);
    for (const char* text : {"Удаление", "/data/photos", "Папка · 1.5 КБ", UNLISTED, c.question, CANCEL}) {
      EXPECT_TRUE(gui_.find(text)) << text << " missing in\n" << gui_.dump();
    }
    for (const char* text : c.shown) EXPECT_TRUE(gui_.find(text)) << text << " missing in\n" << gui_.dump();
    for (const char* text : c.absent) EXPECT_FALSE(gui_.find(text)) << text << " shown in\n" << gui_.dump();
    EXPECT_TRUE(commands_.empty());
  }
}

// The line about a folder's unread contents only for a folder whose children
// were not listed.
TEST_F(DeleteDialog, UnlistedContentsOnlyForSuchAFolder) {
  struct Case {
    DeleteItem item;
    const char* facts;
    bool unlisted;
  };
  const Case cases[] = {
      {FOLDER, "Папка · 1.5 КБ", true},
      {{path_from_utf8("/data/photos"), true, 1536, true}, "Папка · 1.5 КБ", false},
      {{path_from_utf8("/data/a.iso"), false, 1024, false}, "Файл · 1.0 КБ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facts);
    show(DeleteStep::Confirm, c.item);
    EXPECT_TRUE(gui_.find(c.facts)) << gui_.dump();
    EXPECT_EQ(gui_.find(UNLISTED).has_value(), c.unlisted) << gui_.dump();
  }
}

// A link is named as one: its size is only the length of the path it holds, and
// what it points to is not what goes.
TEST_F(DeleteDialog, LinkSaysLink) {
  DeleteItem link{path_from_utf8("/data/current"), false, 4, false};
  link.is_link = true;
  show(DeleteStep::Confirm, link);
  EXPECT_TRUE(gui_.find("Ссылка")) << gui_.dump();
  EXPECT_TRUE(gui_.find("Удаляется сама ссылка, а не то, на что она указывает.")) << gui_.dump();
  EXPECT_FALSE(gui_.find_containing("Файл")) << gui_.dump();
  EXPECT_FALSE(gui_.find_containing("4 Б")) << gui_.dump();
}

TEST_F(DeleteDialog, OnlyAClickOnAStepsButtonAnswersIt) {
  struct Case {
    DeleteStep step;
    const char* button;
    std::size_t answer;  // the index of the answer in Command
  };
  const Case cases[] = {
      {DeleteStep::Confirm, TO_BIN, Command(ConfirmDelete{}).index()},
      {DeleteStep::CannotRecycle, FOR_GOOD, Command(AskDeleteForGood{}).index()},
      {DeleteStep::ConfirmForGood, REMOVE, Command(ConfirmDeleteForGood{}).index()},
      {DeleteStep::Checking, CANCEL, Command(CancelDelete{}).index()},
      {DeleteStep::Confirm, CANCEL, Command(CancelDelete{}).index()},
      {DeleteStep::CannotRecycle, CANCEL, Command(CancelDelete{}).index()},
      {DeleteStep::ConfirmForGood, CANCEL, Command(CancelDelete{}).index()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " at step " + std::to_string(static_cast<int>(c.step)));
    show(c.step);
    const auto button = gui_.find(c.button);
    ASSERT_TRUE(button) << gui_.dump();
    gui_.click(button->centre(), draw_);
    ASSERT_EQ(commands_.size(), 1u);
    EXPECT_EQ(commands_[0].index(), c.answer);
    dialog_.reset();
    gui_.frames(2, draw_);
  }
}

// Removing for good takes two clicks on two different buttons.
TEST_F(DeleteDialog, ForGoodIsAskedASecondTime) {
  show(DeleteStep::CannotRecycle);
  const auto first = gui_.find(FOR_GOOD);
  ASSERT_TRUE(first) << gui_.dump();
  gui_.click(first->centre(), draw_);
  gui_.frames(2, draw_);
  ASSERT_EQ(commands_.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<AskDeleteForGood>(commands_[0]));
  EXPECT_TRUE(gui_.find("Удалить без возможности восстановления?")) << "the dialog stays\n" << gui_.dump();
  EXPECT_FALSE(gui_.find(FOR_GOOD));
  ASSERT_TRUE(gui_.find(REMOVE));
}

TEST_F(DeleteDialog, EnterAndEscapeCancelAtEveryStep) {
  for (const DeleteStep step :
       {DeleteStep::Checking, DeleteStep::Confirm, DeleteStep::CannotRecycle, DeleteStep::ConfirmForGood}) {
    for (const ImGuiKey key : {ImGuiKey_Enter, ImGuiKey_KeyPadEnter, ImGuiKey_Escape}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(step)) + " key " + std::to_string(key));
      show(step);
      gui_.tap(test::GuiHarness::key_index(key), draw_);
      ASSERT_EQ(commands_.size(), 1u);
      EXPECT_TRUE(std::holds_alternative<CancelDelete>(commands_[0]));
      gui_.frames(2, draw_);
      EXPECT_FALSE(gui_.find("Удаление")) << "the dialog is gone\n" << gui_.dump();
    }
  }
}

// "Отмена" is drawn as the default button; the step's own button is not.
TEST_F(DeleteDialog, CancelIsTheDefaultButton) {
  for (const DeleteStep step : {DeleteStep::Confirm, DeleteStep::CannotRecycle, DeleteStep::ConfirmForGood}) {
    SCOPED_TRACE(static_cast<int>(step));
    show(step);
    const auto cancel = gui_.find(CANCEL);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(test::fill_at(gui_.draw_data(), ImVec2(cancel->min.x - 2.0f, cancel->centre().y)), ui::to_imgui(ACCENT));
    for (const char* other : {TO_BIN, FOR_GOOD, REMOVE}) {
      if (const auto button = gui_.find(other)) {
        EXPECT_NE(test::fill_at(gui_.draw_data(), ImVec2(button->min.x - 2.0f, button->centre().y)),
                  ui::to_imgui(ACCENT));
        EXPECT_LT(button->max.x, cancel->min.x) << "left of it";
      }
    }
  }
}

// Removing for good stands apart from "Отмена", at the far side; going to the
// bin stands beside it.
TEST_F(DeleteDialog, ForGoodStandsApartFromCancel) {
  show(DeleteStep::CannotRecycle);
  const auto cancel = gui_.find(CANCEL);
  const auto for_good = gui_.find(FOR_GOOD);
  ASSERT_TRUE(cancel && for_good) << gui_.dump();
  EXPECT_GT(cancel->min.x - for_good->max.x, 120.0f);
  show(DeleteStep::Confirm);
  const auto to_bin = gui_.find(TO_BIN);
  const auto cancel_beside = gui_.find(CANCEL);
  ASSERT_TRUE(to_bin && cancel_beside) << gui_.dump();
  EXPECT_LT(cancel_beside->min.x - to_bin->max.x, 80.0f);
}

// A window of its own 420 points wide in the middle of the display; a path
// longer than a line wraps inside it.
TEST_F(DeleteDialog, CentredAndALongPathWrapsInside) {
  std::string long_path = "/data";
  for (int i = 0; i < 12; ++i) long_path += "/folder-with-a-rather-long-name-" + std::to_string(i);
  show(DeleteStep::Confirm, {path_from_utf8(long_path), false, 10, true});
  const float left = 400.0f - 210.0f;
  const float right = 400.0f + 210.0f;
  ASSERT_FALSE(gui_.texts().empty());
  int path_lines = 0;
  for (const test::DrawnText& text : gui_.texts()) {
    EXPECT_GE(text.min.x, left) << text.text;
    EXPECT_LE(text.max.x, right) << text.text;
    if (text.text.find("folder-with") != std::string::npos) ++path_lines;
  }
  EXPECT_GE(path_lines, 3) << gui_.dump();
  const auto cancel = gui_.find(CANCEL);
  ASSERT_TRUE(cancel);
  EXPECT_GT(cancel->max.x, right - 60.0f) << "flush right in the dialog";
}

// A path wraps after a separator, never inside a name at one of its dots, and
// reads whole when its lines are put together again.
TEST_F(DeleteDialog, PathWrapsAtSeparatorsNotAtDots) {
  std::string path = "/data";
  for (int i = 0; i < 5; ++i) path += "/photos.2023.summer.trip-" + std::to_string(i) + ".backup";
  show(DeleteStep::Confirm, {path_from_utf8(path), false, 10, true});
  std::string joined;
  int lines = 0;
  for (const test::DrawnText& text : gui_.texts()) {
    if (text.font != ui::font(ui::Face::Strong) || path.find(text.text) == std::string::npos) continue;
    if (lines > 0) {
      EXPECT_TRUE(joined.ends_with("/")) << "a line ends in " << joined;
    }
    joined += text.text;
    ++lines;
  }
  EXPECT_GE(lines, 3) << gui_.dump();
  EXPECT_EQ(joined, path) << gui_.dump();
}

}  // namespace
}  // namespace bc
