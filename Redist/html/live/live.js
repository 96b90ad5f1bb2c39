// Live results: the generated script files are plain calls of the functions
// below. They are loaded one after another as script elements (this also
// works when the site is opened from a local folder) and polled again.

var live = {
  sink: null,        // where a() calls of the file being loaded go
  lists: [],         // {number, heading, rows}
  multipliers: {},   // targetID -> [{ring, factor}]
  page: null,
  finalUpdateID: null,
  participant: null
};

function liveLoad(file, done) {
  var script = document.createElement('script');
  script.src = file + '?t=' + new Date().getTime();
  var finish = function () {
    if (script.parentNode) script.parentNode.removeChild(script);
    if (done) done();
  };
  script.onload = finish;
  script.onerror = finish;
  document.getElementsByTagName('head')[0].appendChild(script);
}

// The a() calls go to the sink of the file being loaded, so loads never
// overlap: every batch waits for the batches asked for before it.
var liveQueue = [];
var liveBusy = false;

function liveLoadAll(files, done) {
  liveQueue.push({files: files, done: done});
  if (!liveBusy) liveNextBatch();
}

function liveNextBatch() {
  var batch = liveQueue.shift();
  if (!batch) { liveBusy = false; return; }
  liveBusy = true;
  var next = function (i) {
    if (i >= batch.files.length) {
      live.sink = null;
      if (batch.done) batch.done();
      liveNextBatch();
      return;
    }
    var f = batch.files[i];
    live.sink = f.sink || null;
    liveLoad(f.file, function () { next(i + 1); });
  };
  next(0);
}

function liveText(tag, text, className) {
  var element = document.createElement(tag);
  element.textContent = text === undefined || text === null ? '' : String(text);
  if (className) element.className = className;
  return element;
}

// --- functions called by the generated files ---

// A participant's total: discipline, target, planned shots, series size,
// name, club, whether tenths count.
function ip(disciplineID, targetID, plannedShots, serieSize, name, club, tenth) {
  live.participant = {disciplineID: disciplineID, targetID: targetID, plannedShots: plannedShots,
    serieSize: serieSize, name: name, club: club, tenth: tenth, shots: []};
}

// A shot of a participant file (number, value, x, y, inner ten) or a row of a
// list file (number, participant, lane, name, club, series 1-6, inner tens,
// total, projected total): the file being loaded decides.
function a() {
  if (live.sink) live.sink.apply(null, arguments);
}

function rl(number, heading) {
  live.lists.push({number: number, heading: heading, rows: []});
}

function addMultiplier(targetID, ringNumber, factor) {
  if (!live.multipliers[targetID]) live.multipliers[targetID] = [];
  live.multipliers[targetID].push({ring: ringNumber, factor: factor});
}

function setViewControl(page) {
  live.page = page;
}

function setFinalUpdateID(id) {
  live.finalUpdateID = id;
}

// --- the view switch shared by every page ---

function liveFollowView(ownPage) {
  liveLoadAll([{file: 'viewcontrol.js'}], function () {
    if (live.page && live.page !== ownPage && /^[a-z]+\.html$/.test(live.page))
      window.location.replace(live.page);
  });
}

// --- result monitor ---

function liveShowLists() {
  var root = document.getElementById('lists');
  while (root.firstChild) root.removeChild(root.firstChild);
  for (var i = 0; i < live.lists.length; i++) {
    var list = live.lists[i];
    root.appendChild(liveText('h2', list.heading));
    var table = document.createElement('table');
    var head = document.createElement('tr');
    var titles = ['#', 'Baan', 'Naam', 'Vereniging', '1', '2', '3', '4', '5', '6', 'X', 'Totaal', 'Prognose'];
    for (var t = 0; t < titles.length; t++) head.appendChild(liveText('th', titles[t]));
    table.appendChild(head);
    for (var r = 0; r < list.rows.length; r++) {
      var row = list.rows[r];
      var tr = document.createElement('tr');
      tr.className = r % 2 ? 'odd' : 'even';
      var cells = [row[0], row[2], row[3], row[4], row[5], row[6], row[7], row[8], row[9], row[10], row[11], row[12], row[13]];
      for (var c = 0; c < cells.length; c++) {
        var td = liveText('td', cells[c]);
        if (c === 3) td.className = 'text';
        if (c === 2) {
          td.className = 'name';
          td.setAttribute('data-participant', String(row[1]));
          td.onclick = (function (id) { return function () { liveShowParticipant(id); }; })(row[1]);
        }
        tr.appendChild(td);
      }
      table.appendChild(tr);
    }
    root.appendChild(table);
  }
}

function liveRefreshLists() {
  live.lists = [];
  liveLoadAll([{file: 'resultmonitor.js'}], function () {
    var files = [];
    for (var i = 0; i < live.lists.length; i++) {
      (function (list) {
        files.push({file: 'ml' + list.number + '.js', sink: function () { list.rows.push(arguments); }});
      })(live.lists[i]);
    }
    liveLoadAll(files, liveShowLists);
  });
}

// --- a participant's target ---

function liveShowParticipant(participantID) {
  live.participant = null;
  liveLoadAll([
    {file: 'multiplier.js'},
    {file: 'p' + parseInt(participantID, 10) + '.js',
     sink: function (n, value, x, y, innerTen) {
       if (live.participant) live.participant.shots.push({n: n, value: value, x: x, y: y, innerTen: innerTen});
     }}
  ], liveDrawParticipant);
}

function liveDrawParticipant() {
  var box = document.getElementById('participant');
  if (!box || !live.participant) return;
  var p = live.participant;
  while (box.firstChild) box.removeChild(box.firstChild);
  box.appendChild(liveText('h2', p.name));
  box.appendChild(liveText('div', p.club));
  // The smallest zoom whose picture holds every shot with a position.
  var rings = (live.multipliers[p.targetID] || []).slice();
  rings.sort(function (x, y) { return y.factor - x.factor; });
  var far = 0;
  for (var i = 0; i < p.shots.length; i++) {
    var s = p.shots[i];
    if (s.x !== 9999 && s.y !== 9999) far = Math.max(far, Math.sqrt(s.x * s.x + s.y * s.y));
  }
  var zoom = null;
  for (var r = 0; r < rings.length; r++) {
    zoom = rings[r];
    if (150 / rings[r].factor >= far) break;
  }
  if (zoom) {
    var face = document.createElement('div');
    face.className = 'face';
    var img = document.createElement('img');
    img.src = 'z' + zoom.ring + 't' + p.targetID + '.gif';
    face.appendChild(img);
    for (var k = 0; k < p.shots.length; k++) {
      var shot = p.shots[k];
      if (shot.x === 9999 || shot.y === 9999) continue;
      var mark = document.createElement('img');
      mark.className = 'shot';
      mark.src = 'z' + zoom.ring + 's' + p.disciplineID + (k === p.shots.length - 1 ? 'h' : '') + '.gif';
      mark.style.left = Math.round(shot.x * zoom.factor) + 'px';
      mark.style.top = Math.round(shot.y * zoom.factor) + 'px';
      face.appendChild(mark);
    }
    box.appendChild(face);
  }
  var list = document.createElement('table');
  for (var m = 0; m < p.shots.length; m++) {
    var tr = document.createElement('tr');
    tr.appendChild(liveText('td', p.shots[m].n));
    tr.appendChild(liveText('td', p.tenth ? p.shots[m].value.toFixed(1) : Math.floor(p.shots[m].value)));
    tr.appendChild(liveText('td', p.shots[m].innerTen ? '*' : ''));
    list.appendChild(tr);
  }
  box.appendChild(list);
}

function liveStartResultMonitor() {
  liveRefreshLists();
  // "resultmonitor.html#p123" opens with that participant's target.
  if (/^#p[0-9]+$/.test(window.location.hash)) liveShowParticipant(window.location.hash.substring(2));
  liveFollowView('resultmonitor.html');
  window.setInterval(function () { liveRefreshLists(); liveFollowView('resultmonitor.html'); }, 10000);
}

// --- final monitor ---

function liveRefreshFinal() {
  liveLoadAll([{file: 'finalupdate.js'}], function () {
    var img = document.getElementById('final');
    if (live.finalUpdateID !== null && img.getAttribute('data-id') !== String(live.finalUpdateID)) {
      img.setAttribute('data-id', String(live.finalUpdateID));
      img.src = 'final.jpg?id=' + encodeURIComponent(String(live.finalUpdateID));
    }
  });
}

function liveStartFinalMonitor() {
  liveRefreshFinal();
  liveFollowView('finalmonitor.html');
  window.setInterval(function () { liveRefreshFinal(); liveFollowView('finalmonitor.html'); }, 2000);
}
