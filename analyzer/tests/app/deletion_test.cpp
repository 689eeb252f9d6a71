// An entry's menu, the removal's confirmation and what may be removed.
#include "app/deletion.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "removal_drive.hpp"

namespace bc {
namespace {

using platform::BinRefusal;
using test::RemovalDrive;
using namespace std::chrono_literals;

// Tests reach the removal flow in two ways: through whole frames, where a host.next_* command is
// picked up by app.update, or by handing a command straight to carry_out. The helper below serves
// the second way by planting a confirmation at any step, without going through the menu or the
// check first.
class Deletion : public RemovalDrive {
 protected:
  // The confirmation opened at step for the file root.txt.
  void open_at(DeleteStep step) {
    // The item comes from deletable_item, so the planted confirmation holds what a real one would.
    // It also means this fails while a scan or a removal is still running, so tests that call it
    // in a loop must clear both between cases.
    const std::optional<DeleteItem> item = deletable_item(app, at("root.txt"));
    ASSERT_TRUE(item.has_value());
    // No receiver is stored, so no worker's answer is pending and the step moves only by the
    // commands a test gives.
    app.confirmation = DeleteConfirmation{*item, step, BinRefusal::None, std::nullopt};
  }
};

// Compares field by field, so a failure names the field that differs. Paths go through path_equal.
void expect_item(const std::optional<DeleteItem>& got, const std::optional<DeleteItem>& want, const std::string& what) {
  // A mismatch must leave the helper here: the lines below dereference got, which is known to hold
  // a value only once both sides agree.
  ASSERT_EQ(got.has_value(), want.has_value()) << what;
  if (!want) return;
  EXPECT_TRUE(path_equal(got->path, want->path)) << what << ": " << display_text(got->path);
  EXPECT_EQ(got->is_dir, want->is_dir) << what;
  EXPECT_EQ(got->size, want->size) << what;
  EXPECT_EQ(got->contents_listed, want->contents_listed) << what;
}

// Only b is loaded, so b alone has contents_listed set and its file is found in the tree. Folder a
// stays closed, yet it has its full size of 5320 bytes from the scan.
TEST_F(Deletion, CapturesTheEntryAsShown) {
  load("b");
  const struct {
    std::string below;
    std::optional<DeleteItem> item;
  } cases[] = {
      {"a", DeleteItem{at("a"), true, 5320, false}},
      {"b", DeleteItem{at("b"), true, 4060, true}},
      {"b/keep.bin", DeleteItem{at("b/keep.bin"), false, 4000, false}},
      {"root.txt", DeleteItem{at("root.txt"), false, 700, false}},
      // Below a folder never loaded: only the largest-files list shows it.
      {"a/deep/d.txt", DeleteItem{at("a/deep/d.txt"), false, 20, false}},
      {"a/deep", std::nullopt},  // neither in the tree nor in the list
      {"", std::nullopt},        // the drive itself
  };
  for (const auto& c : cases) expect_item(deletable_item(app, at(c.below)), c.item, c.below);
  expect_item(deletable_item(app, tmp.path() / "elsewhere"), std::nullopt, "outside the drive");
}

// A whole-drive scan or another removal blocks whatever the entry. A folder's load or refresh
// blocks that folder, what lies below it and what lies above it: loading b/inner blocks b, and
// refreshing a blocks a/deep/d.txt, while entries beside them stay removable. An empty free means
// the case names no such entry.
TEST_F(Deletion, NothingToRemoveWhileAScanOrRemovalCoversTheEntry) {
  const struct {
    const char* busy;
    std::function<void(App&)> start;
    std::string blocked;  // an entry on one line with the scanned folder
    std::string free;     // one beside it
  } cases[] = {
      {"whole-drive scan", [](App& a) { a.scanning = true; }, "a", ""},
      {"another removal",
       [](App& a) {
         // Only the receiver is kept and its sender is gone at once. That does no harm here, as no
         // frame runs in this test and nothing reads the channel.
         a.removal = RunningRemoval{{}, true, make_channel<platform::RemovalReport>().second};
       },
       "b", ""},
      {"its own load",
       [&](App& a) {
         a.folder_load = FolderLoad{at("a"), make_channel<ScanResult>().second};
       },
       "a", "b"},
      {"a load below it", [&](App& a) { a.pending_loads = {at("b/inner")}; }, "b", "a"},
      {"a refresh above it", [&](App& a) { a.pending_refreshes = {at("a")}; }, "a/deep/d.txt", "root.txt"},
      {"a refresh of it, being scanned",
       [&](App& a) {
         a.folder_load = FolderLoad{at("b"), make_channel<ScanResult>().second, true};
       },
       "b", "a"},
  };
  for (const auto& c : cases) {
    // Shows that the entry was removable before the work began, so the refusal below can come only
    // from the state the case sets.
    ASSERT_TRUE(deletable_item(app, at(c.blocked)).has_value()) << c.busy;
    c.start(app);
    EXPECT_FALSE(deletable_item(app, at(c.blocked)).has_value()) << c.busy;
    if (!c.free.empty()) {
      EXPECT_TRUE(deletable_item(app, at(c.free)).has_value()) << c.busy;
    }
    // The cases share one app, so each kind of work is undone by hand. Anything left over would
    // fail the next case at its first assertion.
    app.scanning = false;
    app.removal.reset();
    app.folder_load.reset();
    app.pending_loads.clear();
    app.pending_refreshes.clear();
  }
}

// The menu opens even where removal is not offered: on the drive itself it appears with no
// deletable item.
TEST_F(Deletion, TheMenuOpensOnAnyEntryAndOffersRemovalWhereAllowed) {
  host.next_central = OpenItemMenu{at("a")};
  app.update(host);
  ASSERT_EQ(host.menus.size(), 1u);
  EXPECT_TRUE(path_equal(host.menus.back().path, at("a")));
  expect_item(host.menus.back().deletable, DeleteItem{at("a"), true, 5320, false}, "a");
  EXPECT_EQ(host.calls.back(), "menu");  // after the central panel, in the frame it opened

  host.next_central = OpenItemMenu{drive};
  app.update(host);
  ASSERT_EQ(host.menus.size(), 2u);
  EXPECT_TRUE(path_equal(host.menus.back().path, drive));
  EXPECT_FALSE(host.menus.back().deletable.has_value());

  // The closing command comes from the menu itself, so the menu is drawn once more to give it. Two
  // menus were drawn above, this frame makes three, and the second update adds none.
  host.next_menu = CloseItemMenu{};
  app.update(host);
  app.update(host);
  EXPECT_EQ(host.menus.size(), 3u) << "drawn in the frame it closed, not after";
}

// The question takes two frames: the first shows Checking while the worker looks at the entry, the
// second takes the answer and shows the step it leads to. Only a refusal by the bin leads to
// CannotRecycle, and the reason travels with it to the dialog.
TEST_F(Deletion, TheBinsAnswerLeadsToTheQuestion) {
  const struct {
    std::optional<BinRefusal> answer;  // none: the worker ended without one
    DeleteStep step;
    BinRefusal refusal;
  } cases[] = {
      {BinRefusal::None, DeleteStep::Confirm, BinRefusal::None},
      {BinRefusal::TooLarge, DeleteStep::CannotRecycle, BinRefusal::TooLarge},
      {BinRefusal::NetworkPath, DeleteStep::CannotRecycle, BinRefusal::NetworkPath},
  };
  for (const auto& c : cases) {
    host.bin_answer = c.answer;
    // Cleared so that indexes 0 and 1 below are this case's two frames.
    host.dialogs.clear();
    host.next_central = AskDelete{*deletable_item(app, at("a"))};
    app.update(host);
    app.update(host);
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[0].step, DeleteStep::Checking);
    EXPECT_TRUE(path_equal(host.dialogs[0].item.path, at("a")));
    EXPECT_EQ(host.dialogs[1].step, c.step);
    EXPECT_EQ(host.dialogs[1].refusal, c.refusal);
    // Closes the question before the next case, since an open confirmation would keep the next
    // AskDelete from acting.
    host.next_dialog = CancelDelete{};
    app.update(host);
    EXPECT_FALSE(app.confirmation.has_value());
  }
}

// An entry the check finds changed or gone is never offered; a check that never
// answers gave no identity, so nothing could be removed either.
TEST_F(Deletion, ACheckThatRefusesClosesTheQuestionAndSaysWhy) {
  using platform::RemovalOutcome;
  // The NotFound case has to stay last: it takes x.txt out of the tree, after which there would be
  // no item for a later case to ask about.
  const struct {
    std::optional<platform::RemovalReport> refusal;  // none: the worker ended without an answer
    const char* report;
    bool leaves_tree;
  } cases[] = {
      {platform::RemovalReport{RemovalOutcome::PathChanged, ""},
       "Не удалось удалить «x.txt»: папка на пути к нему стала ссылкой или точкой подключения", false},
      {platform::RemovalReport{RemovalOutcome::Replaced, ""}, "Не удалось удалить «x.txt»: заменён другим объектом",
       false},
      {std::nullopt, "Не удалось удалить «x.txt»: проверка не ответила", false},
      {platform::RemovalReport{RemovalOutcome::NotFound, ""}, "Не удалось удалить «x.txt»: не найден", true},
  };
  // Puts x.txt into the tree as a node, so that the test can tell whether the refusal took it out.
  load("a");
  for (const auto& c : cases) {
    host.check_refusal = c.refusal;
    host.bin_answer.reset();
    host.removals.clear();
    host.next_central = AskDelete{*deletable_item(app, at("a/x.txt"))};
    app.update(host);
    app.update(host);
    EXPECT_FALSE(app.confirmation.has_value()) << c.report;
    EXPECT_TRUE(host.removals.empty()) << c.report;
    EXPECT_EQ(app.delete_report, c.report);
    // Only an entry that was not found leaves the tree. After the other refusals something may
    // still be there, so its row stays.
    EXPECT_EQ(node("a/x.txt") == nullptr, c.leaves_tree) << c.report;
    settle();
  }
}

// The check reports an identity and the removal request must carry the same one, which ties the
// removal to the entry that was looked at and not just to its path.
TEST_F(Deletion, TheRemovalActsOnTheIdentityTheCheckFound) {
  host.identity = {3, 99};
  host.links = 2;
  remove("root.txt", {platform::RemovalOutcome::Recycled, ""});
  ASSERT_EQ(host.checks.size(), 1u);
  EXPECT_FALSE(host.checks.back().identity.has_value()) << "the check looks, it is not told";
  EXPECT_EQ(host.removals.back().first.identity, (platform::EntryIdentity{3, 99}));
  EXPECT_TRUE(path_equal(host.removals.back().first.drive, drive));
  // The link count reaches the dialog before the user answers. With two names, deleting one keeps
  // the data on the disk, so the report gives the 700 bytes but says that no space is freed.
  EXPECT_EQ(host.dialogs.back().links, 2u);
  EXPECT_EQ(app.delete_report, "Перемещено в корзину: 700 Б — у файла есть другие имена, место не освободится");
}

// A removal not followed by any scan still shows the space it freed.
TEST_F(Deletion, TheVolumeIsAskedAgainAfterEveryRemoval) {
  // The order of the cases matters: the last one gets no figures and must keep the 5002 free bytes
  // set by the one before it. The AccessDenied case shows that a failed removal asks for the
  // volume too.
  const struct {
    const char* below;
    platform::RemovalOutcome outcome;
    std::optional<platform::VolumeFigures> volume;  // none: the system cannot tell
    std::uint64_t free_after;
  } cases[] = {
      {"root.txt", platform::RemovalOutcome::Destroyed, platform::VolumeFigures{90000, 5001}, 5001},
      {"a", platform::RemovalOutcome::AccessDenied, platform::VolumeFigures{90000, 5002}, 5002},
      {"b", platform::RemovalOutcome::Recycled, std::nullopt, 5002},
  };
  for (const auto& c : cases) {
    host.volume_answer = c.volume;
    // Counted before the removal, so exactly one new query is required however many were made
    // earlier.
    const std::size_t asked = host.volume_queries.size();
    remove(c.below, {c.outcome, ""});
    app.update(host);
    ASSERT_EQ(host.volume_queries.size(), asked + 1) << c.below;
    EXPECT_TRUE(path_equal(host.volume_queries.back(), drive));
    EXPECT_EQ(app.figures.disk_total, 90000u) << c.below;
    EXPECT_EQ(app.figures.disk_free, c.free_after) << c.below;
    settle();
  }
}

// A folder never opened leaves the counts and the types exactly as what was
// counted in it while asking.
TEST_F(Deletion, AFolderNeverOpenedTakesOutWhatWasCountedInIt) {
  // As after a start from the cache: nothing is known of what it holds.
  node("a")->counted.reset();
  // Taken before the removal, because the expectations below are differences from these values.
  const std::uint64_t files = app.figures.files;
  const std::uint64_t dirs = app.figures.dirs;
  // A type missing from the list reads as zero totals, so a type whose last file went passes
  // whether its row is dropped or left at zero.
  const auto type_of = [&](const std::string& name) {
    const auto it = std::find_if(app.lists->types.begin(), app.lists->types.end(),
                                 [&](const FileType& t) { return t.name == name; });
    return it == app.lists->types.end() ? TypeTotals{} : it->totals;
  };
  const TypeTotals txt = type_of("txt");
  // What the check counts inside a: three files and one folder. The types add up to the same three
  // files and to 5000 + 320 = 5320 bytes, the size shown for a.
  host.contents = FolderContents{{3, 1}, {{"iso", {1, 5000}}, {"txt", {2, 320}}}};
  remove("a", {platform::RemovalOutcome::Recycled, ""});
  EXPECT_EQ(host.dialogs.back().contents, (SubtreeCounts{3, 1}));
  EXPECT_EQ(app.figures.files, files - 3);
  EXPECT_EQ(app.figures.dirs, dirs - 2) << "the folder and the one below it";
  EXPECT_EQ(type_of("iso").files, 0u);
  EXPECT_EQ(type_of("txt").files, txt.files - 2);
  EXPECT_EQ(type_of("txt").bytes, txt.bytes - 320);
}

// Two paths lead to a removal: Confirm answered by ConfirmDelete goes to the bin, and
// CannotRecycle must pass through ConfirmForGood before anything is destroyed. An answer meant for
// another step changes nothing, so a late or repeated click cannot skip a question.
TEST_F(Deletion, EachAnswerActsOnlyAtItsOwnStep) {
  // ForGood means that the next question is shown and nothing has been removed yet; RemovedForGood
  // means that the removal has started.
  enum class Then { Same, Closed, ForGood, RemovedToBin, RemovedForGood };
  const struct {
    DeleteStep step;
    Command answer;
    Then then;
  } cases[] = {
      {DeleteStep::Checking, ConfirmDelete{}, Then::Same},
      {DeleteStep::Checking, AskDeleteForGood{}, Then::Same},
      {DeleteStep::Checking, ConfirmDeleteForGood{}, Then::Same},
      {DeleteStep::Confirm, AskDeleteForGood{}, Then::Same},
      {DeleteStep::Confirm, ConfirmDeleteForGood{}, Then::Same},
      {DeleteStep::CannotRecycle, ConfirmDelete{}, Then::Same},
      {DeleteStep::CannotRecycle, ConfirmDeleteForGood{}, Then::Same},
      {DeleteStep::ConfirmForGood, ConfirmDelete{}, Then::Same},
      {DeleteStep::ConfirmForGood, AskDeleteForGood{}, Then::Same},
      {DeleteStep::Confirm, ConfirmDelete{}, Then::RemovedToBin},
      {DeleteStep::CannotRecycle, AskDeleteForGood{}, Then::ForGood},
      {DeleteStep::ConfirmForGood, ConfirmDeleteForGood{}, Then::RemovedForGood},
      {DeleteStep::Checking, CancelDelete{}, Then::Closed},
      {DeleteStep::CannotRecycle, CancelDelete{}, Then::Closed},
      {DeleteStep::ConfirmForGood, CancelDelete{}, Then::Closed},
  };
  for (const auto& c : cases) {
    // Built from the step's number and the answer's index in the Command variant, as neither has a
    // printable name here.
    const std::string what = std::to_string(static_cast<int>(c.step)) + " answered " + std::to_string(c.answer.index());
    open_at(c.step);
    host.removals.clear();
    carry_out(app, c.answer, host);
    switch (c.then) {
      case Then::Same:
        ASSERT_TRUE(app.confirmation.has_value()) << what;
        EXPECT_EQ(app.confirmation->step, c.step) << what;
        break;
      case Then::ForGood:
        ASSERT_TRUE(app.confirmation.has_value()) << what;
        EXPECT_EQ(app.confirmation->step, DeleteStep::ConfirmForGood) << what;
        break;
      // These three look alike in the confirmation, which is closed in each. The count of removal
      // requests below tells a cancel from a removal.
      case Then::Closed:
      case Then::RemovedToBin:
      case Then::RemovedForGood:
        EXPECT_FALSE(app.confirmation.has_value()) << what;
        break;
    }
    const bool removed = c.then == Then::RemovedToBin || c.then == Then::RemovedForGood;
    ASSERT_EQ(host.removals.size(), removed ? 1u : 0u) << what;
    EXPECT_EQ(app.removal.has_value(), removed) << what;
    if (removed) {
      const auto& [target, to_bin] = host.removals.back();
      EXPECT_TRUE(path_equal(target.path, at("root.txt"))) << what;
      EXPECT_FALSE(target.is_dir) << what;
      EXPECT_TRUE(path_equal(target.drive, drive)) << what;
      EXPECT_EQ(to_bin, c.then == Then::RemovedToBin) << what;
    }
    // A removal left running would make deletable_item refuse root.txt, and the next open_at would
    // fail.
    app.confirmation.reset();
    app.removal.reset();
  }
}

TEST_F(Deletion, TheCapturedEntryIsRemovedWhateverIsSelectedSince) {
  host.next_central = OpenItemMenu{at("a")};
  app.update(host);
  host.next_folders = test::select(at("root.txt"));  // another row, with the menu open
  app.update(host);
  ASSERT_TRUE(path_equal(app.current, at("root.txt")));
  ASSERT_TRUE(host.menus.back().deletable.has_value());
  host.next_menu = AskDelete{*host.menus.back().deletable};
  // A refusal by the bin forces the longest path, through both further questions, so the item must
  // survive each change of step.
  host.bin_answer = BinRefusal::TooLarge;
  host.removal_answer = platform::RemovalReport{platform::RemovalOutcome::AccessDenied, ""};
  // Answers by the step being shown and returns nothing during Checking, which leaves that step to
  // end by the worker's answer.
  host.dialog_by = [](const DeleteDialogInputs& in) -> std::optional<Command> {
    if (in.step == DeleteStep::CannotRecycle) return AskDeleteForGood{};
    if (in.step == DeleteStep::ConfirmForGood) return ConfirmDeleteForGood{};
    return std::nullopt;
  };
  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return !host.removals.empty(); }));
  EXPECT_FALSE(app.item_menu.has_value()) << "the question replaces the menu";
  const auto& [target, to_bin] = host.removals.back();
  EXPECT_TRUE(path_equal(target.path, at("a")));
  EXPECT_TRUE(target.is_dir);
  EXPECT_FALSE(to_bin);
}

// The menu still holds an item that was removable when it opened, so AskDelete must be tested
// again against the work running now.
TEST_F(Deletion, AStaleMenuAsksNothing) {
  host.next_central = OpenItemMenu{at("a")};
  app.update(host);
  ASSERT_TRUE(host.menus.back().deletable.has_value());
  // The sender stays in scope to the end of the test, which keeps the channel open and the refresh
  // unfinished while the command arrives.
  auto [tx, rx] = make_channel<ScanResult>();
  app.folder_load = FolderLoad{at("a"), std::move(rx), true};  // begun after the menu opened
  host.next_menu = AskDelete{*host.menus.back().deletable};
  app.update(host);
  EXPECT_FALSE(app.confirmation.has_value());
  EXPECT_TRUE(host.dialogs.empty());
}

// The key acts on app.current and goes through the same question as the menu. For the drive itself
// it asks nothing.
TEST_F(Deletion, TheDeleteKeyAsksForTheCurrentRow) {
  app.current = drive;
  host.next_key = KeyCommand::Delete;
  app.update(host);
  EXPECT_FALSE(app.confirmation.has_value()) << "the drive itself";

  // The selection gets a frame of its own, so that root.txt is already current when the key
  // arrives.
  host.next_folders = test::select(at("root.txt"));
  app.update(host);
  host.next_key = KeyCommand::Delete;
  app.update(host);
  ASSERT_FALSE(host.dialogs.empty());
  expect_item(host.dialogs.back().item, DeleteItem{at("root.txt"), false, 700, false}, "current");
}

// Each command is tried twice, first behind the confirmation and then without it. The second try
// proves that the command does act from this state, so the first was held back by the confirmation
// and was not merely without effect.
TEST_F(Deletion, NothingButTheConfirmationActsWhileItIsOpen) {
  load("b");
  // Starting at b gives both the row and the key command something to change: selecting a moves
  // the current row, and so does Up.
  app.current = at("b");
  const struct {
    const char* what;
    Command command;
    std::function<bool(const App&)> acted;
  } cases[] = {
      {"tree row", test::select(at("a")), [&](const App& a) { return path_equal(a.current, at("a")); }},
      {"key", KeyCommand::Up, [&](const App& a) { return !path_equal(a.current, at("b")); }},
      {"view", ShowView{ViewMode::List}, [](const App& a) { return a.view == ViewMode::List; }},
      {"menu", OpenItemMenu{at("a")}, [](const App& a) { return a.item_menu.has_value(); }},
      {"rescan", RescanDrive{}, [](const App& a) { return a.scanning; }},
      {"about", ShowAbout{}, [](const App& a) { return a.show_about; }},
  };
  for (const auto& c : cases) {
    open_at(DeleteStep::Confirm);
    carry_out(app, c.command, host);
    EXPECT_FALSE(c.acted(app)) << c.what;
    EXPECT_EQ(app.confirmation->step, DeleteStep::Confirm) << c.what;
    app.confirmation.reset();
    carry_out(app, c.command, host);
    EXPECT_TRUE(c.acted(app)) << c.what << " once the confirmation is closed";
    // The rescan case starts a real scan. It must end before the next open_at, because root.txt
    // cannot be removed while the drive is being scanned.
    settle();
    // Puts back whatever the commands changed; otherwise acted would already be true before the
    // next command is given.
    app.current = at("b");
    app.view = ViewMode::Tiles;
    app.item_menu.reset();
    app.show_about = false;
  }
}

// A wait of 0ms asks for the next frame at once, so an answer is noticed without any input from
// the user. Both waits are covered: for the check and for the removal itself.
TEST_F(Deletion, FramesFollowAtOnceWhileAnAnswerIsAwaited) {
  const std::optional<DeleteItem> item = deletable_item(app, at("root.txt"));
  ASSERT_TRUE(item.has_value());
  // The test keeps the sending end and so decides in which frame the answer arrives.
  auto [bin_tx, bin_rx] = make_channel<EntryLook>();
  app.confirmation = DeleteConfirmation{*item, DeleteStep::Checking, BinRefusal::None, std::move(bin_rx)};
  EXPECT_EQ(app.update(host), 0ms);
  ASSERT_TRUE(bin_tx.send(EntryLook{}));
  // The answer ends the wait within this frame: the step is Confirm and the interval is back to
  // the idle one, as the user is now the one to answer.
  EXPECT_EQ(app.update(host), IDLE_FRAME_INTERVAL);
  EXPECT_EQ(app.confirmation->step, DeleteStep::Confirm);
  EXPECT_FALSE(host.statuses.back().deleting);

  auto [tx, rx] = make_channel<platform::RemovalReport>();
  app.confirmation.reset();
  app.removal = RunningRemoval{*item, true, std::move(rx), 1};
  EXPECT_EQ(app.update(host), 0ms);
  EXPECT_TRUE(host.statuses.back().deleting);
  EXPECT_TRUE(host.statuses.back().busy);
  ASSERT_TRUE(tx.send(platform::RemovalReport{platform::RemovalOutcome::InUse, ""}));
  // The report is taken in this frame and ends the removal. The status is looked at after one more
  // frame, when it no longer says deleting and shows the report.
  app.update(host);
  EXPECT_FALSE(app.removal.has_value());
  app.update(host);
  EXPECT_FALSE(host.statuses.back().deleting);
  EXPECT_EQ(host.statuses.back().delete_report, "Не удалось удалить «root.txt»: файл занят другой программой");
}

// A rescan requested during a removal is dropped, while a refresh that was already queued is kept
// and starts once the removal has reported.
TEST_F(Deletion, TheDriveIsNotScannedWhileARemovalRuns) {
  const std::optional<DeleteItem> item = deletable_item(app, at("root.txt"));
  ASSERT_TRUE(item.has_value());
  auto [tx, rx] = make_channel<platform::RemovalReport>();
  app.removal = RunningRemoval{*item, true, std::move(rx), 1};
  app.pending_refreshes = {at("a")};
  host.next_toolbar = RescanDrive{};
  app.update(host);
  EXPECT_FALSE(app.scanning) << "a rescan asked for meanwhile is dropped, as during a scan";
  EXPECT_FALSE(app.folder_load.has_value()) << "the queued refresh waits";
  EXPECT_TRUE(toolbar_inputs(app).scanning) << "the toolbar's rescan and drive list are off meanwhile";
  // F5 or ↻ on the drive, or on a file right in it, would rescan the whole drive.
  const Command rescans[] = {KeyCommand::Refresh, TreeAction{TreeAction::Kind::Refresh, drive},
                             TreeAction{TreeAction::Kind::Refresh, at("root.txt")},
                             TreeAction{TreeAction::Kind::Refresh, at("b")}, ChooseDrive{tmp.path()}};
  // The Refresh key acts on the current row, so this makes it ask for the whole drive.
  app.current = drive;
  for (const Command& command : rescans) {
    carry_out(app, command, host);
    EXPECT_FALSE(app.scanning);
    // Still only the refresh of a: the one asked for b is not added to the queue either.
    EXPECT_EQ(app.pending_refreshes.size(), 1u);
  }
  ASSERT_TRUE(tx.send(platform::RemovalReport{platform::RemovalOutcome::Recycled, ""}));
  app.update(host);
  EXPECT_FALSE(app.removal.has_value());
  ASSERT_TRUE(app.folder_load.has_value()) << "the refresh starts with the report";
  EXPECT_TRUE(path_equal(app.folder_load->path, at("a")));
}

// Frames without a command leave the report in place, however many are drawn; changing the view is
// enough to clear it.
TEST_F(Deletion, TheReportStaysUntilTheNextCommand) {
  remove("root.txt", {platform::RemovalOutcome::AccessDenied, ""});
  app.update(host);
  app.update(host);
  EXPECT_EQ(host.statuses.back().delete_report, "Не удалось удалить «root.txt»: доступ запрещён");
  host.next_toolbar = ShowView{ViewMode::Circles};
  app.update(host);
  // The first frame carries out the command, and this one draws the status without the report.
  app.update(host);
  EXPECT_FALSE(host.statuses.back().delete_report.has_value());
}

// The order of drawing decides what lies on top: the menu or the dialog comes after the panels,
// and the about window after both.
TEST_F(Deletion, TheMenuAndTheConfirmationAreDrawnAfterTheCentralPanel) {
  app.show_about = true;
  open_at(DeleteStep::Confirm);
  host.calls.clear();
  host.next_central = OpenItemMenu{at("a")};
  app.update(host);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"toolbar", "status", "folders", "central", "dialog", "about"}))
      << "a menu asked for behind the confirmation does not open";
  // The same command as before now opens the menu, so the confirmation alone had held it back. The
  // menu takes the dialog's place in the order.
  app.confirmation.reset();
  host.calls.clear();
  host.next_central = OpenItemMenu{at("a")};
  app.update(host);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"toolbar", "status", "folders", "central", "menu", "about"}));
}

}  // namespace
}  // namespace bc
