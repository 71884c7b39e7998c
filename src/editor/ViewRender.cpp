#include "editor/ViewRender.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editor/Main.h"
#include "editor/ViewArea.h"
#include "model/Editing.h"
#include "platform/DibDisplay.h"
#include "render/Render2D.h"
#include "render/Render3D.h"
#include "skins/SkinForm.h"

#if defined(__SANITIZE_THREAD__)
#define BRV_THREAD_CHECK 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define BRV_THREAD_CHECK 1
#endif
#endif
#if BRV_THREAD_CHECK
#include <sanitizer/tsan_interface.h>
#endif

// Where the last 3D render put each vertex, for picking in the 3D view.
brv::ProjectedVertices ProjectedVerts;

brv::RenderContext TMainForm::MakeRenderContext() const {
  brv::RenderContext c;
  c.Draw2DBackfaces = Draw2DBackfaces->isChecked();
  c.VertTicks = VertTicks->isChecked();
  c.ShowOrigin = ShowOrigin->isChecked();
  c.SelectedFacesNorm = SelectedFacesNorm->isChecked();
  c.AllNorm = AllNorm->isChecked();
  c.BonesPage = ToolPageControl->currentWidget() == BonesSheet;
  c.CurrentSkin = SkinEditForm ? SkinEditForm->CurrentSkin : 0;
  c.SelectionMode = static_cast<TSelectionMode>(SelectionMode);
  c.ToolState = static_cast<TToolState>(ToolState);
  c.ActiveView = static_cast<TView>(ActiveView);
  c.FaceStartView = static_cast<TView>(FaceStartView);
  c.DownPoint = DownPoint;
  c.UpPoint = UpPoint;
  for (int i = 0; i < 3; ++i) c.FaceVerts[i] = FaceVerts[i];
  c.ViewCentre = Vector3(ViewCentre[0], ViewCentre[1], ViewCentre[2]);
  c.ViewZoom = ViewZoom;
  c.GridSize = GridSize;
  c.GridMin = GridMin;
  c.GridMax = GridMax;
  c.CameraYaw = CameraYaw;
  c.CameraPitch = CameraPitch;
  c.CameraDistance = CameraDistance;
  c.CameraFocal = CameraFocal;
  c.GroundGridHeight = GroundGridHeight;
  c.ReferenceShown = ReferenceShown;
  c.Projected = &ProjectedVerts;
  c.DisplayBusy = &DisplayBusy;
  return c;
}

namespace {

// Qt's pool and semaphore hand work over and wait in Qt's own code, which a
// build with the thread checker does not see into: it is told of each
// hand-over, so that it reports only what the hand-overs do not order.
void HandOver([[maybe_unused]] void* at) {
#if BRV_THREAD_CHECK
  __tsan_release(at);
#endif
}
void TakeOver([[maybe_unused]] void* at) {
#if BRV_THREAD_CHECK
  __tsan_acquire(at);
#endif
}

// One view's share of a repaint: its render and its conversion into the
// screen image, done on a worker thread or on the window's thread. It touches
// only its own bitmap, the screen's pixels of its own rectangle and (the 3D
// view) the picking positions and the busy flag; everything else it reads.
struct ViewJob {
  int index = 0;
  QRect rect;  // the view's place on the screen
  std::optional<int32_t> time;  // the 3D view's render time
  std::exception_ptr error;
};

// Work handed to a thread pool, all of it done when the value goes: what no
// pool thread has started by then runs on the thread that offered it.
class OfferedJobs {
 public:
  OfferedJobs(QThreadPool* pool, size_t most) : pool_(pool) { tasks_.reserve(most); }
  ~OfferedJobs() {
    for (const std::unique_ptr<Task>& task : tasks_)
      if (pool_->tryTake(task.get())) task->run();
    finished_.acquire(static_cast<int>(tasks_.size()));
    TakeOver(&finished_);
  }
  OfferedJobs(const OfferedJobs&) = delete;
  OfferedJobs& operator=(const OfferedJobs&) = delete;

  // work must not throw.
  void Offer(std::function<void()> work) {
    auto task = std::make_unique<Task>(std::move(work), finished_);
    task->setAutoDelete(false);
    HandOver(task.get());
    pool_->start(task.get());
    tasks_.push_back(std::move(task));  // within the reserved size: cannot throw
  }

 private:
  // Its run takes the hand-over before it reads anything of its own, and
  // hands its work back before it signals the semaphore.
  class Task : public QRunnable {
   public:
    Task(std::function<void()> work, QSemaphore& finished) : work_(std::move(work)), finished_(finished) {}
    void run() override {
      TakeOver(this);
      QSemaphore& finished = finished_;
      work_();
      HandOver(&finished);
      finished.release();
    }

   private:
    std::function<void()> work_;
    QSemaphore& finished_;
  };

  QThreadPool* pool_;
  QSemaphore finished_;
  std::vector<std::unique_ptr<Task>> tasks_;
};

}  // namespace

void TMainForm::RenderAndShowViews(const std::array<bool, 4>& views) {
  EnsureScreen();
  const brv::ImageTarget screen = brv::TargetOf(FScreen);
  // Built here, on the window's thread: the context reads the window's controls.
  const brv::RenderContext context = MakeRenderContext();
  std::vector<ViewJob> jobs;
  // The 3D view first.
  for (int i : {3, 0, 1, 2}) {
    if (!views[i]) continue;
    ViewJob job;
    job.index = i;
    job.rect = ViewRect(i);
    jobs.push_back(job);
  }
  static constexpr uint8_t kViews[3] = {vwXY, vwZY, vwXZ};
  auto run = [&](ViewJob& job) {
    try {
      TDIBitmap8& bitmap = ViewBitmaps[job.index];
      // Within the view's own rectangle only, also where the bitmap has
      // another size (one left from an earlier layout).
      const QRect inside = job.rect & QRect(0, 0, screen.width, screen.height);
      brv::ImageTarget part = screen;
      if (!inside.isEmpty()) {
        part.pixels += inside.y() * screen.rowPixels + inside.x();
        part.width = inside.width();
        part.height = inside.height();
      } else {
        part = {};
      }
      const int x = job.rect.x() - inside.x(), y = job.rect.y() - inside.y();
      if (job.index == 3) {
        // Each band converted while the render has it in the cache; nothing
        // reads the 3D view's depth after its render.
        bool converted = false;
        job.time = Render3DView(
            bitmap, MainModel, FViewOptions, context, FView3DStorage,
            [&](int32_t first, int32_t end) {
              brv::DibRowsToTarget(bitmap, part, x, y, first, end);
              converted = true;
            },
            0, brv::BandDepth::BandOnly);
        if (!converted) brv::DibToTarget(bitmap, part, x, y);
      } else {
        Render2DView(bitmap, kViews[job.index], MainModel, context);
        brv::DibToTarget(bitmap, part, x, y);
      }
    } catch (...) {
      job.error = std::current_exception();
    }
  };
  if (FParallelViews && jobs.size() > 1) {
    // The first job (the 3D view, the longest as a rule) on the window's
    // thread, the others offered to the pool; whatever the pool has not
    // started when the window's thread is free it runs itself. The window's
    // thread then waits for the rest without running events, so that no tick
    // or paint starts while the views are drawn.
    OfferedJobs offered(QThreadPool::globalInstance(), jobs.size());
    for (size_t k = 1; k < jobs.size(); ++k) offered.Offer([&run, job = &jobs[k]] { run(*job); });
    run(jobs.front());
  } else {
    for (ViewJob& job : jobs) run(job);
  }

  // What the renders leave to the window, on its own thread.
  std::exception_ptr error;
  for (const ViewJob& job : jobs) {
    const int i = job.index;
    // The picking arrays may have moved, also in a render that failed.
    if (i == 3) {
      ProjectedX = ProjectedVerts.x.data();
      ProjectedY = ProjectedVerts.y.data();
      ProjectedDepth = ProjectedVerts.depth.data();
    }
    if (job.error) {
      if (!error) error = job.error;
      continue;
    }
    ++FRenderCounts[i];
    if (job.time) CounterLabel->setText(QString::number(*job.time));
    if (screen.pixels) FClient->update(job.rect);
  }
  if (error) std::rethrow_exception(error);
}

void TMainForm::RenderPlayFrame(double position, int32_t next) {
  MainModel.SetDisplayFrame(position, next);
  if (ReferenceShown && ReferenceShown != &MainModel) ReferenceShown->SetDisplayFrame(position, next);
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  UpdateViewOptions(this);
  const std::array<bool, 4> views = {PlayCameraXY->isChecked(), PlayCameraZY->isChecked(),
                                     PlayCameraXZ->isChecked(), true};
  RenderAndShowViews(views);
}

bool TMainForm::DefaultParallelViews() { return QThread::idealThreadCount() > 1; }
