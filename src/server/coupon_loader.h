#pragma once

// Reads the shop's coupons into gCoupon, in the backend's order; a coupon in use (USE "Y") gets
// its description: name, discount, saving, gift and validity lines. An empty list is asked again
// before it is taken; a read that fails keeps the coupons as they were and returns false.
bool Load_쿠폰();
