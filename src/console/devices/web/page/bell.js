// The bell: a short tone once the browser lets the page make sound (after
// the first key) and the user wants it; a brief flash otherwise. The audio
// context sleeps between bells, so that nothing runs while the program waits.
// Bells that come faster, as keys repeat into a full cell, add no tone
// while one sounds and no flash within a third of a second of the last:
// no more than three flashes a second.
const sound = document.getElementById('sound');
const flashGapMs = 1000 / 3;
let audio = null;
let toneSounding = false;
let flashEnd = null;
let lastFlash = -Infinity;

function flash() {
  screen.dataset.lastBell = 'flash';
  const now = performance.now();
  if (now - lastFlash < flashGapMs) return;
  lastFlash = now;
  screen.classList.add('flash');
  clearTimeout(flashEnd);
  flashEnd = setTimeout(() => screen.classList.remove('flash'), 120);
}

function tone() {
  screen.dataset.lastBell = 'tone';
  if (toneSounding) return;
  toneSounding = true;
  const oscillator = audio.createOscillator();
  const gain = audio.createGain();
  oscillator.frequency.value = 800;
  gain.gain.value = 0.15;
  oscillator.connect(gain).connect(audio.destination);
  oscillator.onended = () => {
    toneSounding = false;
    audio.suspend();
  };
  oscillator.start();
  oscillator.stop(audio.currentTime + 0.12);
}

function soundAllowed() {
  if (!sound.checked || typeof AudioContext !== 'function') return false;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return false;
  if (!audio) audio = new AudioContext();
  return true;
}

function bell() {
  screen.dataset.bells = String(Number(screen.dataset.bells || 0) + 1);
  if (soundAllowed()) {
    audio.resume().then(() => {
      if (audio.state === 'running') tone(); else flash();
    }, flash);
  } else {
    flash();
  }
}
