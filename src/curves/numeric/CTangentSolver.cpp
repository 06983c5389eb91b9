/*
 * Computes spline tangents at a sequence of points by solving small linear systems. SolveTangents
 * splits the points into overlapping windows, SolveWindow builds the matrix and right sides of one
 * window, LoadSystem copies them into the working matrix and Solve reduces that in place. A system
 * must therefore be loaded again before the next solve.
 */
#include "curves/numeric/CTangentSolver.h"

#include "platform/base/MessageService.h"

namespace detail_tangentsolver {
constexpr std::uint32_t kWindow = 15;
constexpr std::uint32_t kOverlap = 5;
}  // namespace detail_tangentsolver

CTangentSolver::CTangentSolver()
{
    working_.Resize(10, 11);
}

bool CTangentSolver::ReadFromFile(const std::string& name)
{
    if (name.empty())
        return false;
    std::vector<double> numbers;
    if (!ReadNumbers(name, numbers)) {
        platform::DoMessageBox("File could not be opened : " + name);
        return false;
    }
    const double n = numbers.empty() ? -1.0 : numbers[0];
    if (!(n >= 1.0 && n <= 4096.0)) {
        platform::DoMessageBox(" Not enough elements ! ");
        return false;
    }
    const auto size = static_cast<std::uint32_t>(n);
    // Each row has its coefficients and one right-side value: size 2 needs 6 numbers after the
    // leading one. Too few fail here, before the working matrix is touched.
    const std::size_t needed = std::size_t(size) * (size + 1);
    if (numbers.size() - 1 < needed) {
        platform::DoMessageBox(" Not enough elements ! ");
        return false;
    }
    working_.Resize(0, 0);
    working_.Resize(size, size + 1);
    for (std::size_t i = 0; i < needed; ++i)
        working_.Set(std::uint64_t(i), numbers[i + 1]);
    return true;
}

bool CTangentSolver::LoadSystem(std::uint32_t w, const std::vector<double>& a,
                                const std::vector<double>& bx)
{
    if (w == 0 || a.size() < std::size_t(w) * w || bx.size() < w)
        return false;
    working_.Resize(0, 0);
    working_.Resize(w, w + 1);
    for (std::uint32_t r = 0; r < w; ++r) {
        for (std::uint32_t c = 0; c < w; ++c)
            working_.Set(r, c, a[std::size_t(r) * w + c]);
        working_.Set(r, w, bx[r]);
    }
    return true;
}

// bx and by come in as right sides and leave as solutions; the stored last column is not read.
// Rows are not exchanged, so each pivot must be nonzero, as in the window matrices, where 4 on the
// diagonal outweighs its two neighbours of 1.
bool CTangentSolver::Solve(std::vector<double>& bx, std::vector<double>& by)
{
    const std::uint32_t w = working_.GetRows();
    if (!working_.IsSizeSet() || w == 0 || bx.size() < w || by.size() < w)
        return false;
    CMatrix& a = working_;
    for (std::uint32_t p = 0; p + 1 < w; ++p) {
        for (std::uint32_t r = p + 1; r < w; ++r) {
            const double f = a.Get(r, p) / a.Get(p, p);
            // Starts right of column p: the entries below the pivot keep stale values, which back
            // substitution does not read.
            for (std::uint32_t j = p + 1; j < w; ++j)
                a.Set(r, j, a.Get(r, j) - f * a.Get(p, j));
            bx[r] -= f * bx[p];
            by[r] -= f * by[p];
        }
    }
    bx[w - 1] /= a.Get(w - 1, w - 1);
    by[w - 1] /= a.Get(w - 1, w - 1);
    for (std::uint32_t p = w - 1; p-- > 0;) {
        const double g = 1.0 / a.Get(p, p);
        bx[p] *= g;
        by[p] *= g;
        for (std::uint32_t j = p + 1; j < w; ++j) {
            bx[p] -= a.Get(p, j) * bx[j] * g;
            by[p] -= a.Get(p, j) * by[j] * g;
        }
    }
    return true;
}

void CTangentSolver::SolveWindow(const std::vector<double>& x, const std::vector<double>& y,
                                 std::uint32_t start, std::uint32_t end, std::vector<double>& sx,
                                 std::vector<double>& sy)
{
    const std::uint32_t w = end - start;
    std::vector<double> a(std::size_t(w) * w, 0.0);
    sx.assign(w, 1.0);
    sy.assign(w, 1.0);
    // The first and last rows read s = 1, with the right sides 1 assigned above. Inner rows read
    // s[j-1] + 4 s[j] + s[j+1] = 3 (x[j+1] - x[j-1]): for x = 0, 1, 4 that is 1 + 4s + 1 = 12, so
    // s = 2.5.
    a[0] = 1.0;
    a[std::size_t(w) * w - 1] = 1.0;
    for (std::uint32_t j = 1; j + 1 < w; ++j) {
        a[std::size_t(j) * w + j - 1] = 1.0;
        a[std::size_t(j) * w + j] = 4.0;
        a[std::size_t(j) * w + j + 1] = 1.0;
        sx[j] = 3.0 * (x[start + j + 1] - x[start + j - 1]);
        sy[j] = 3.0 * (y[start + j + 1] - y[start + j - 1]);
    }
    LoadSystem(w, a, sx);
    Solve(sx, sy);
}

bool CTangentSolver::SolveTangents(const std::vector<double>& x, const std::vector<double>& y,
                                   std::uint32_t n, std::vector<double>& tx, std::vector<double>& ty)
{
    if (n < 2 || x.size() < n || y.size() < n)
        return false;
    tx.assign(n, 0.0);
    ty.assign(n, 0.0);
    tx[0] = ty[0] = tx[n - 1] = ty[n - 1] = 1.0;
    std::uint32_t w = detail_tangentsolver::kWindow;
    std::uint32_t o = detail_tangentsolver::kOverlap;
    if (n <= w) {
        w = n;
        o = 0;
    }
    std::vector<double> sx, sy;
    std::uint32_t a = 0;
    // For n = 30 the windows 0 to 14 and 10 to 24 yield the tangents 0 to 9 and 10 to 19; the last
    // 5 of each are left to the next window.
    for (std::uint32_t b = w; b <= n; b = a + w) {
        SolveWindow(x, y, a, b, sx, sy);
        for (std::uint32_t j = 0; j < w - o; ++j) {
            tx[a + j] = sx[j];
            ty[a + j] = sy[j];
        }
        a = b - o;
    }
    if (n > detail_tangentsolver::kWindow) {
        // Steps back by the overlap and runs to the end of the data: for n = 30 this window covers
        // 15 to 29 and overwrites 15 to 19.
        const std::uint32_t start = a - o;
        SolveWindow(x, y, start, n, sx, sy);
        for (std::uint32_t j = 0; j < n - start; ++j) {
            tx[start + j] = sx[j];
            ty[start + j] = sy[j];
        }
    }
    return true;
}
