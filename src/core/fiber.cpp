#include "core/fiber.h"

#include "core/log.h"

#include <QScopeGuard>
#include <QThread>

#include <boost/context/fiber.hpp>
#include <boost/context/stack_context.hpp>

#include <sys/mman.h>
#include <unistd.h>

#include <exception>
#include <map>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VMR_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VMR_FIBER_ASAN 1
#endif
#endif

#ifdef VMR_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace context = boost::context;

namespace {

// Loaders, the answer grammar and the local database run on it, and whatever an event loop run
// inside it handles: a thread's room, of which a fiber touches some kilobytes.
constexpr size_t kStackBytes = size_t{8} << 20;

// Fibers run on the thread that started them; what another thread does meanwhile is its own.
thread_local Fiber* g_running = nullptr;   // the fiber whose stack runs; none: the thread's own
thread_local int g_handling = 0;           // events being handled on the stack that runs
Fiber::Id g_lastId = 0;
std::map<Fiber::Id, Fiber*>& fibers()
{
    static std::map<Fiber::Id, Fiber*> all;
    return all;
}

// The address sanitizer is told of every change of stack, so that it knows which one it watches.
void startSwitch(void** fakeStack, const void* bottom, size_t size)
{
#ifdef VMR_FIBER_ASAN
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#else
    Q_UNUSED(fakeStack);
    Q_UNUSED(bottom);
    Q_UNUSED(size);
#endif
}

void finishSwitch(void* fakeStack, const void** bottomOld, size_t* sizeOld)
{
#ifdef VMR_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, bottomOld, sizeOld);
#else
    Q_UNUSED(fakeStack);
    Q_UNUSED(bottomOld);
    Q_UNUSED(sizeOld);
#endif
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// A fiber's stack, with a page that may not be touched below it: an overflow faults at once instead
// of spoiling other memory. Its room is mapped without a reserve (MAP_NORESERVE), so that only the
// pages the fiber touches take memory and none counts against the machine's commit beforehand: a
// thousand suspended fibers cost what they touched, not 8 GB. (A kernel set never to overcommit
// ignores the flag and reserves the room in full.)
class GuardedStack
{
public:
    context::stack_context allocate()
    {
        const size_t guard = size_t(::sysconf(_SC_PAGESIZE));
        const size_t size = kStackBytes + guard;
        void* const low = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (low == MAP_FAILED)
            throw std::bad_alloc();
        if (::mprotect(low, guard, PROT_NONE) != 0) {
            ::munmap(low, size);
            throw std::bad_alloc();
        }
        context::stack_context stack;
        stack.size = size;
        stack.sp = static_cast<char*>(low) + size;
        return stack;
    }

    void deallocate(context::stack_context& stack) noexcept
    {
        void* const low = static_cast<char*>(stack.sp) - stack.size;
#ifdef VMR_FIBER_ASAN
        // The frames that ran here leave their marks with the sanitizer; memory mapped here later
        // (a font file, say) must not inherit them.
        __asan_unpoison_memory_region(low, stack.size);
#endif
        ::munmap(low, stack.size);
    }
};

} // namespace

struct Fiber::Switch
{
    context::fiber own;             // where the fiber goes on, while it is suspended
    context::fiber back;            // where its resumer goes on, while it runs
    const void* bottom = nullptr;   // its stack
    size_t size = 0;
    void* fakeStack = nullptr;      // the sanitizer's, while the fiber is suspended
    const void* backBottom = nullptr;
    size_t backSize = 0;
};

// Making the fiber steps onto its stack and straight back within Boost, before any code of ours
// runs there; the sanitizer is told of every switch after that.
Fiber::Fiber(std::function<void()> body) : m_id(++g_lastId), m_body(std::move(body)), m_switch(new Switch)
{
    GuardedStack stacks;
    const context::stack_context stack = stacks.allocate();
    m_switch->bottom = static_cast<char*>(stack.sp) - stack.size;
    m_switch->size = stack.size;
    m_switch->own = context::fiber(std::allocator_arg, context::preallocated(stack.sp, stack.size, stack), stacks,
                                   [this](context::fiber&& back) {
                                       m_switch->back = std::move(back);
                                       entry();
                                       return std::move(m_switch->back);
                                   });
    fibers()[m_id] = this;
}

Fiber::~Fiber()
{
    if (m_switch->own)
        runUntilBack([this] { m_switch->own = context::fiber(); });
    fibers().erase(m_id);
}

void Fiber::Start(std::function<void()> body)
{
    (new Fiber(std::move(body)))->switchIn();
}

Fiber* Fiber::Current()
{
    if (!g_running || g_handling > 0 || loopLevel() != g_running->m_loopLevel)
        return nullptr;
    return g_running;
}

Fiber* Fiber::Find(Id id)
{
    const auto found = fibers().find(id);
    return found == fibers().end() ? nullptr : found->second;
}

QList<Fiber::Id> Fiber::Ids()
{
    QList<Id> ids;
    for (const auto& [id, fiber] : fibers())
        ids.append(id);
    return ids;
}

std::function<void()> Fiber::resumerOfNextSuspension() const
{
    return [id = m_id, suspension = m_suspensions + 1] {
        Fiber* fiber = Find(id);
        if (fiber && fiber->m_suspensions == suspension)
            fiber->resume();
    };
}

void Fiber::resume()
{
    if (m_suspended)
        switchIn();
}

void Fiber::switchIn()
{
    runUntilBack([this] { m_switch->own = std::move(m_switch->own).resume(); });
    if (m_ended)
        delete this;
}

// From the resumer's stack: the jump runs the fiber until it suspends, ends or, deleted while
// suspended, has unwound.
template <class Jump>
void Fiber::runUntilBack(Jump jump)
{
    m_outer = g_running;
    m_outerHandling = g_handling;
    m_loopLevel = loopLevel();
    m_suspended = false;
    g_running = this;
    g_handling = 0;
    void* fakeStack = nullptr;
    startSwitch(&fakeStack, m_switch->bottom, m_switch->size);
    jump();
    finishSwitch(fakeStack, nullptr, nullptr);
    g_running = m_outer;
    g_handling = m_outerHandling;
}

void Fiber::suspend()
{
    m_suspended = true;
    ++m_suspensions;
    Switch& to = *m_switch;
    startSwitch(&to.fakeStack, to.backBottom, to.backSize);
    // Back on this stack, resumed or unwinding.
    const auto back = qScopeGuard([&to] { finishSwitch(to.fakeStack, &to.backBottom, &to.backSize); });
    to.back = std::move(to.back).resume();
}

// The fiber's first frame: runs the body, then goes back to its resumer for the last time, which
// deletes it. A fiber deleted while suspended unwinds through here back to whoever deletes it.
void Fiber::entry()
{
    finishSwitch(nullptr, &m_switch->backBottom, &m_switch->backSize);
    try {
        m_body();
    } catch (const context::detail::forced_unwind&) {
        startSwitch(nullptr, m_switch->backBottom, m_switch->backSize);
        throw;
    } catch (const std::exception& error) {
        WriteLog(QStringLiteral("백그라운드 작업 오류: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        WriteLog(QStringLiteral("백그라운드 작업 오류"));
    }
    m_body = nullptr;
    m_ended = true;
    startSwitch(nullptr, m_switch->backBottom, m_switch->backSize);
}

EventHandlingMark::EventHandlingMark()
{
    ++g_handling;
}

EventHandlingMark::~EventHandlingMark()
{
    --g_handling;
}
