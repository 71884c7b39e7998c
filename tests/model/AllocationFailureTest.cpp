// Runs the model's operations with the n-th array allocation failing, for
// every n, and checks that the model is left exactly as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "formats/BrmFile.h"
#include "formats/QuakeFiles.h"
#include "model/Model.h"
#include "support/RecordingHost.h"

namespace {
int g_failAfter = -1;  // array allocations still allowed; -1: no failure
}  // namespace

void* operator new[](std::size_t size) {
  if (g_failAfter == 0) throw std::bad_alloc();
  if (g_failAfter > 0) --g_failAfter;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::unique_ptr<TCompleteModel> Filled(int frames, int verts, int value) {
  auto m = std::make_unique<TCompleteModel>();
  m->header.num_frames = frames;
  m->header.num_xyz = verts;
  m->header.num_st = 2;
  m->header.num_tris = 1;
  m->header.num_skins = 2;
  m->header.skinwidth = 2;
  m->header.skinheight = 2;
  m->Allocate(true);
  for (int f = 0; f < frames; ++f)
    for (int i = 0; i < verts; ++i) m->frames[f][i].x = static_cast<float>(value + f + i);
  m->skins[1][3] = static_cast<uint8_t>(value);
  m->tris[0].st[2] = 1;
  return m;
}

// Runs op with each allocation failing in turn until it succeeds; after every
// failure the model's file bytes and display are those from before.
template <typename Op>
void EveryFailureLeavesTheModel(TCompleteModel& m, Op op) {
  const std::vector<uint8_t> before = *brv::BRMBytes(m);
  const ModelVertex* display = m.display;
  for (int n = 0;; ++n) {
    g_failAfter = n;
    bool threw = false;
    try {
      op();
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    g_failAfter = -1;
    if (!threw) {
      EXPECT_GT(n, 0);
      return;
    }
    SCOPED_TRACE(n);
    EXPECT_EQ(*brv::BRMBytes(m), before);
    EXPECT_EQ(m.display, display);
    EXPECT_EQ(m.empty, 0);
  }
}

}  // namespace

TEST(ModelAllocation, AssignLeavesTheTargetWhenMemoryRunsOut) {
  auto target = Filled(3, 4, 10);
  auto source = Filled(5, 6, 50);
  EveryFailureLeavesTheModel(*target, [&] { target->Assign(*source); });
  EXPECT_EQ(target->header.num_frames, 5);
  EXPECT_EQ(target->frames[4][5].x, 59.0f);
}

TEST(ModelAllocation, AllocateLeavesTheModelWhenMemoryRunsOut) {
  auto m = Filled(3, 4, 10);
  EveryFailureLeavesTheModel(*m, [&] {
    ModelHeader saved = m->header;
    m->header.num_frames = 4;
    try {
      m->Allocate(true);
    } catch (...) {
      m->header = saved;
      throw;
    }
  });
  EXPECT_EQ(m->frames[3][0].x, 0.0f);
}

TEST(ModelAllocation, RemoveUnusedSkinVertsLeavesTheModelWhenMemoryRunsOut) {
  auto m = Filled(1, 3, 0);
  EveryFailureLeavesTheModel(*m, [&] { m->RemoveUnusedSkinVerts(); });
  EXPECT_EQ(m->header.num_st, 2);
  m->tris[0].st[2] = 0;
  EveryFailureLeavesTheModel(*m, [&] { m->RemoveUnusedSkinVerts(); });
  EXPECT_EQ(m->header.num_st, 1);
}

// A reader builds every array of the model it reads before it lets go of the
// target's: whichever allocation fails, the target is as it was.
TEST(ModelAllocation, ReadersLeaveTheTargetWhenMemoryRunsOut) {
  brv::test::RecordingHost host;  // answers the MDL writer's question and the MD2 writer's skin dialogs
  host.messageAnswers.assign(8, brv::IDYES);
  auto source = Filled(4, 5, 30);
  for (int t = 0; t < 3; ++t) source->tris[0].v[t] = static_cast<int16_t>(t);
  source->tris[0].st[2] = 0;
  std::vector<uint8_t> md2, mdl;
  auto keep = [](std::vector<uint8_t>& into) {
    return [&into](const std::vector<uint8_t>& b) {
      into = b;
      return true;
    };
  };
  host.dialogAnswers = {std::string("/nonexistent-base/a.pcx"), std::string("/nonexistent-base/b.pcx")};
  ASSERT_EQ(brv::SaveMD2To(*source, keep(md2), nullptr, nullptr), 1);
  ASSERT_EQ(brv::SaveMDLTo(*source, keep(mdl), nullptr, nullptr), 1);
  const std::vector<uint8_t> brm = *brv::BRMBytes(*source);
  struct Reader {
    const char* name;
    std::function<int(TCompleteModel&)> read;
  };
  const Reader readers[] = {
      {"MD2", [&](TCompleteModel& m) { return brv::LoadMD2Bytes(m, md2.data(), md2.size(), "/nonexistent-base/x.md2"); }},
      {"MDL", [&](TCompleteModel& m) { return brv::LoadMDLBytes(m, mdl.data(), mdl.size()); }},
      {"BRM", [&](TCompleteModel& m) { return brv::LoadBRMBytes(m, brm.data(), brm.size(), "x.brm"); }},
  };
  for (const Reader& r : readers) [&] {
    SCOPED_TRACE(r.name);
    auto target = Filled(3, 4, 10);
    const std::vector<uint8_t> before = *brv::BRMBytes(*target);
    for (int n = 0;; ++n) {
      g_failAfter = n;
      int read = 0;
      bool threw = false;
      try {
        read = r.read(*target);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      g_failAfter = -1;
      if (!threw && read == 1) {
        EXPECT_GT(n, 0);
        break;
      }
      SCOPED_TRACE(n);
      ASSERT_EQ(*brv::BRMBytes(*target), before);
    }
    EXPECT_EQ(target->header.num_frames, 4);
    EXPECT_EQ(target->header.num_xyz, 5);
  }();
}
