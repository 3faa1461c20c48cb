// What a web-game portal's host page adds to the game's page: its ad-break API (adConfig and
// adBreak), here as a test host that the tests steer. window.adHost.plan says how the host
// answers each kind of break: 'fill' (an ad that stays up until adHost.finish), 'no-fill' (the
// break ends at once with breakStatus 'notReady'); a reward ad ends as adHost.finish says,
// 'viewed' or 'dismissed'. Every call is recorded in adHost.calls; the ad on screen is an
// element over the whole page, as a host's is.
'use strict';
(function () {
  const host = {
    plan: { next: 'fill', reward: 'fill' },
    calls: [],
    open: null,  // the break whose ad is up
    finish(outcome) {
      const up = host.open;
      if (!up) throw new Error('no ad is up');
      host.open = null;
      document.getElementById('host-ad').remove();
      if (up.type === 'reward') (outcome === 'dismissed' ? up.adDismissed : up.adViewed)();
      up.afterAd();
      up.adBreakDone({ breakType: up.type, breakName: up.name, breakStatus: up.type === 'reward' ? outcome : 'viewed' });
    }
  };
  function showAd(options) {
    const cover = document.createElement('div');
    cover.id = 'host-ad';
    cover.textContent = 'HOST AD';
    cover.style.cssText = 'position:fixed;inset:0;z-index:10;background:#fff;color:#000;font:40px sans-serif;';
    document.body.appendChild(cover);
    host.open = options;
    options.beforeAd();
  }
  window.adHost = host;
  window.adConfig = (config) => host.calls.push({ adConfig: config });
  window.adBreak = (options) => {
    host.calls.push({ type: options.type, name: options.name });
    const plan = host.plan[options.type === 'reward' ? 'reward' : 'next'];
    setTimeout(() => {
      if (plan === 'no-fill') options.adBreakDone({ breakType: options.type, breakName: options.name, breakStatus: 'notReady' });
      else if (options.type === 'reward') options.beforeReward(() => showAd(options));
      else showAd(options);
    }, 0);
  };
})();
